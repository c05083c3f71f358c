// Writes rows of cell texts as comma-separated (RFC 4180 quoting) or tab-separated
// UTF-8 text, streaming to a device in blocks so large grids never sit in memory
// as one text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QIODevice;

namespace wdg {

enum class ExportKind { CommaSeparated, TabSeparated };

class GridTextWriter
{
public:
    GridTextWriter(QIODevice& device, ExportKind kind);
    ~GridTextWriter(); // does not flush: call finish() and check its result

    void writeCell(const QString& text);
    // The same for a cell already in UTF-8; the bytes are copied as they are.
    void writeUtf8Cell(QByteArrayView utf8);
    void endRow(); // every row, the last included, ends in CR LF

    // Writes what is buffered; false once any write to the device failed.
    bool finish();

    // The encoded form of one cell, without separator.
    static QString encodeCell(const QString& text, ExportKind kind);

private:
    void flushIfFull();
    void appendQuotedForCsv(QByteArrayView utf8);
    void appendFlattenedForTsv(QByteArrayView utf8);

    QIODevice& device_;
    ExportKind kind_;
    QByteArray buffer_;
    bool rowStarted_ = false;
    bool failed_ = false;
};

} // namespace wdg
