#include "GridTextWriter.h"

#include <QIODevice>

namespace wdg {

namespace {

constexpr qsizetype BlockBytes = 256 * 1024;

bool containsAnyOf(const QString& text, QStringView characters)
{
    for (const QChar c : text) {
        if (characters.contains(c))
            return true;
    }
    return false;
}

QString quotedForCsv(const QString& text)
{
    if (!containsAnyOf(text, u",\"\r\n"))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString flattenedForTsv(const QString& text)
{
    if (!containsAnyOf(text, u"\t\r\n"))
        return text;
    QString flat = text;
    // A CR LF pair is one line break and becomes one blank.
    flat.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    for (QChar& c : flat) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return flat;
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
    return kind == ExportKind::CommaSeparated ? quotedForCsv(text) : flattenedForTsv(text);
}

void GridTextWriter::writeCell(const QString& text)
{
    if (rowStarted_)
        buffer_.append(kind_ == ExportKind::CommaSeparated ? ',' : '\t');
    rowStarted_ = true;
    buffer_.append(encodeCell(text, kind_).toUtf8());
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
        failed_ = count <= 0;
        written += failed_ ? 0 : count;
    }
    buffer_.clear();
    return !failed_;
}

} // namespace wdg
