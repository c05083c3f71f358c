/*
 * Collects cells in memory as comma- or tab-separated text and writes them to the device in blocks
 * of about 256 KiB. writeUtf8Cell() puts a separator before every cell but the first of a row.
 * endRow() ends the row with CR LF and flushes once the buffer reaches the block size, and
 * finish() writes what is left. Once a write fails, later writes are skipped and finish() keeps
 * returning false.
 */
#include "GridTextWriter.h"

#include <QBuffer>

namespace wdg {

namespace {

constexpr qsizetype BlockBytes = 256 * 1024;

bool needsCsvQuotes(QByteArrayView text)
{
    for (const char c : text) {
        if (c == ',' || c == '"' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

bool needsTsvFlattening(QByteArrayView text)
{
    for (const char c : text) {
        if (c == '\t' || c == '\r' || c == '\n')
            return true;
    }
    return false;
}

} // namespace

GridTextWriter::GridTextWriter(QIODevice& device, ExportKind kind)
    : device_(device)
    , kind_(kind)
{
    buffer_.reserve(BlockBytes + 4096);
}

GridTextWriter::~GridTextWriter() = default;

QString GridTextWriter::encodeCell(const QString& text, ExportKind kind)
{
    // The empty buffer device is never written to, as finish() is not called; the encoded cell is
    // read straight from the writer's buffer.
    QBuffer none;
    GridTextWriter writer(none, kind);
    writer.writeCell(text);
    return QString::fromUtf8(writer.buffer_);
}

void GridTextWriter::writeCell(const QString& text)
{
    writeUtf8Cell(text.toUtf8());
}

void GridTextWriter::writeUtf8Cell(QByteArrayView utf8)
{
    if (rowStarted_)
        buffer_.append(kind_ == ExportKind::CommaSeparated ? ',' : '\t');
    rowStarted_ = true;
    if (kind_ == ExportKind::CommaSeparated)
        appendQuotedForCsv(utf8);
    else
        appendFlattenedForTsv(utf8);
}

void GridTextWriter::appendQuotedForCsv(QByteArrayView utf8)
{
    if (!needsCsvQuotes(utf8)) {
        buffer_.append(utf8);
        return;
    }
    // Quoted cells double each quote inside: a"b becomes "a""b".
    buffer_.append('"');
    for (const char c : utf8) {
        if (c == '"')
            buffer_.append('"');
        buffer_.append(c);
    }
    buffer_.append('"');
}

void GridTextWriter::appendFlattenedForTsv(QByteArrayView utf8)
{
    if (!needsTsvFlattening(utf8)) {
        buffer_.append(utf8);
        return;
    }
    for (qsizetype i = 0; i < utf8.size(); ++i) {
        const char c = utf8[i];
        if (c == '\t' || c == '\r' || c == '\n') {
            // A CR LF pair is one line break and becomes one blank.
            if (c == '\r' && i + 1 < utf8.size() && utf8[i + 1] == '\n')
                ++i;
            // A tab in the text thus cannot start a new column, nor a line break a new row.
            buffer_.append(' ');
        } else {
            buffer_.append(c);
        }
    }
}

void GridTextWriter::endRow()
{
    buffer_.append("\r\n");
    rowStarted_ = false;
    flushIfFull();
}

void GridTextWriter::flushIfFull()
{
    if (buffer_.size() >= BlockBytes)
        finish();
}

bool GridTextWriter::finish()
{
    // A write that fills the disc is cut short without a reason; the write of
    // the rest then fails with it, for the caller to report.
    qsizetype written = 0;
    while (!failed_ && written < buffer_.size()) {
        const qint64 count = device_.write(buffer_.constData() + written, buffer_.size() - written);
        // A write returning 0 or -1 stops the loop; failed_ stays set, so later calls write
        // nothing.
        failed_ = count <= 0;
        written += failed_ ? 0 : count;
    }
    buffer_.clear();
    return !failed_;
}

} // namespace wdg
