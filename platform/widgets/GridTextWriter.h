// Writes rows of cell texts as comma-separated (RFC 4180 quoting) or tab-separated
// UTF-8 text, streaming to a device in blocks so large grids never sit in memory
// as one text.
#pragma once

#include <QByteArray>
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
    void endRow(); // every row, the last included, ends in CR LF

    // Writes what is buffered; false once any write to the device failed.
    bool finish();

    // The encoded form of one cell, without separator.
    static QString encodeCell(const QString& text, ExportKind kind);

private:
    void flushIfFull();

    QIODevice& device_;
    ExportKind kind_;
    QByteArray buffer_;
    bool rowStarted_ = false;
    bool failed_ = false;
};

} // namespace wdg
