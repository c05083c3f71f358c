// Feeds arbitrary texts to the filter and find grammar over a small library:
// every text must either select rows or raise the layer's error, never crash,
// hang or overflow the stack.
#include "recordset/Connection.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

namespace {

// A small table whose three rows cover awkward values for the grammar: a leap day, a non-ASCII
// name, wildcard and quote characters, a negative size and NULLs.
struct Library
{
    Library()
    {
        const QString file = folder.filePath(QStringLiteral("library.db"));
        // Creates the empty database file before the connection opens it; the temporary QFile
        // closes the file again at once.
        QFile(file).open(QIODevice::WriteOnly);
        connection.Open(QStringLiteral("Data Source=") + file);
        connection.Execute(QStringLiteral(
            "CREATE TABLE Softwares (SoftwareID INTEGER PRIMARY KEY, cdtitleid INTEGER, "
            "\"software name\" TEXT, Path TEXT, Size REAL, Added DATE, Shared BOOLEAN)"));
        // Each row lists cdtitleid, name, path, size, date added and shared, in the order of the
        // INSERT below.
        const QVariantList rows[] = {
            { 1, QStringLiteral("Setup"), QStringLiteral("D:\\"), 1.5, QStringLiteral("2024-02-29"),
                1 },
            { 2, QStringLiteral("Ärger"), QStringLiteral("E:\\TOOLS"), -3.0,
                QStringLiteral("1999-12-31"), 0 },
            { 2, QStringLiteral("a*b[x]%_'"), QVariant(), 0.0, QVariant(), QVariant() },
        };
        for (const QVariantList& row : rows)
            connection.Execute(
                QStringLiteral("INSERT INTO Softwares (cdtitleid, \"software name\", "
                               "Path, Size, Added, Shared) VALUES (?, ?, ?, ?, ?, ?)"),
                row);
        // A static, optimistic recordset over every row, which the fuzz input then filters and
        // searches.
        recordset.Open(QStringLiteral("Select * from Softwares"), &connection, rec::OpenStatic,
            rec::LockOptimistic);
    }

    // Declared first, so the folder exists before the connection opens a file in it and is removed
    // only after the connection is gone.
    QTemporaryDir folder;
    rec::Connection connection;
    rec::Recordset recordset;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built once per process and reused for every input, which is why the filter is cleared again
    // before each search.
    static Library library;
    // Invalid UTF-8 still gives a text, with replacement characters in place of the bad bytes.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        // Only the recordset layer's own error is caught; any other exception escapes to the
        // fuzzer as a finding.
        library.recordset.setFilter(text);
    } catch (const rec::Error&) { }
    try {
        // With the filter cleared, Find runs over all three rows, starting from the first.
        library.recordset.setFilter(QString());
        library.recordset.MoveFirst();
        library.recordset.Find(text, 0, rec::SearchForward);
    } catch (const rec::Error&) { }
    return 0;
}
