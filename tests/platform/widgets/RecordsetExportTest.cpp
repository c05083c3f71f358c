/*
 * Checks that FlexGrid::saveGrid writes a recordset-bound grid exactly as its cells are displayed,
 * including column-list lookups and unsaved edits. It also checks that an export stopped through
 * its progress callback leaves the target file as it was. A database file in a temporary folder is
 * filled with awkward values, opened as a recordset and bound to the grid, and column 1 is mapped
 * through keys of mixed types. cellsAsShown rebuilds the expected text from TextMatrix and
 * encodeCell, so the export is compared with the display rather than with fixed strings.
 */
#include "recordset/Connection.h"
#include "recordset/Recordset.h"
#include "widgets/FlexGrid.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using wdg::ExportKind;
using wdg::FlexGrid;

namespace {

// 1 << 60 fits a 64-bit integer but lies above 2^53, past which not every integer has an exact
// double.
constexpr qlonglong Huge = qlonglong(1) << 60;

// Odd cells of every storage kind, each exported from the stored columns and
// compared with the cells as the grid shows them.
class OddValues : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile database(folder.filePath("library.db"));
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        database.close();
        connection.Open("Data Source=" + folder.filePath("library.db"));
        connection.Execute("CREATE TABLE Softwares (id INTEGER PRIMARY KEY, cdtitleid INTEGER, "
                           "[software name] TEXT, Path TEXT, size REAL, seen BOOLEAN)");
        const QVariant null;
        // Each row gives all six columns in table order. Together they mix nulls in different
        // columns, separators, quotes and line breaks inside texts, non-ASCII text, extreme and
        // tiny REAL values and a 2^60 key.
        const QList<QVariantList> rows {
            { 1, 1, "plain", "/media/cd", 1.5, true },
            { 2, 2, "comma, inside", "quote \"here\"", 0.1, false },
            { 3, null, "line\nfeed", "CR LF\r\nand lone CR\r", null, null },
            { -4, 7, null, "tab\there", -2e300, true },
            { 5, Huge, QString::fromUtf8("Ärger groß ✓"), QString::fromUtf8("/媒体/光盘"), 3.0,
                false },
            { 6, 99, "", ",", 1e-7, true },
            { 7, -5, "\"", "\"\"", 12345678.9, false },
            { 8, 0, "zero key", "", 0.0, true },
        };
        for (const QVariantList& row : rows)
            connection.Execute("INSERT INTO Softwares VALUES (?, ?, ?, ?, ?, ?)", row);
        // The recordset is opened after all inserts. Rows added later are picked up through
        // Requery, as ManyRows does.
        recordset.Open(
            "SELECT * FROM Softwares", &connection, rec::OpenStatic, rec::LockOptimistic);
        grid.setRecordset(&recordset);
        // Keys of several types: an integer, a whole double, a text that looks like
        // a number, a key beyond what a double holds exactly, minus zero and null.
        grid.setColumnList(1,
            { { 1, "Disc One" }, { 2.0, "Disc, Two" }, { "7", "seven as text" },
                { Huge, QString::fromUtf8("Große Disc") }, { -0.0, "minus zero" },
                { QVariant(), "no disc" }, { 1, "second Disc One" } });
    }

    QByteArray exported(ExportKind kind)
    {
        // EXPECT rather than ASSERT, because this function returns a value; a failed save then
        // shows up as a text mismatch. Every call overwrites the same file.
        const QString path = folder.filePath("export.txt");
        EXPECT_TRUE(grid.saveGrid(path, kind));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Expected export built from the display. It covers every row and column, starting from 0,
    // joins cells encoded by the same encodeCell rule with the kind's separator, and ends each row
    // with CR LF.
    QByteArray cellsAsShown(ExportKind kind) const
    {
        const char separator = kind == ExportKind::CommaSeparated ? ',' : '\t';
        QByteArray text;
        for (int row = 0; row < grid.Rows(); ++row) {
            for (int column = 0; column < grid.Cols(); ++column) {
                if (column)
                    text += separator;
                text
                    += wdg::GridTextWriter::encodeCell(grid.TextMatrix(row, column), kind).toUtf8();
            }
            text += "\r\n";
        }
        return text;
    }

    QTemporaryDir folder;
    rec::Connection connection;
    rec::Recordset recordset;
    FlexGrid grid;
};

TEST_F(OddValues, ExportIsTheCellsAsShown)
{
    recordset.MoveFirst();
    recordset.Fields("Path").setValue("pending, not saved"); // shown while being edited
    // Both kinds are compared after the edit, so each export must carry the unsaved Path rather
    // than the stored one.
    for (const ExportKind kind : { ExportKind::CommaSeparated, ExportKind::TabSeparated })
        EXPECT_EQ(exported(kind).toStdString(), cellsAsShown(kind).toStdString()) << int(kind);
}

TEST_F(OddValues, TitlesAndNumbersReadAsInTheGrid)
{
    const QByteArray text = exported(ExportKind::CommaSeparated);
    // Row 1: cdtitleid 1 shows the first title listed for key 1, the REAL 1.5 prints as 1.5 and
    // true prints as True.
    EXPECT_TRUE(text.contains("\r\n1,Disc One,plain,/media/cd,1.5,True\r\n"));
    EXPECT_TRUE(text.contains("\r\n2,\"Disc, Two\",")); // a whole double key
    EXPECT_TRUE(text.contains("\r\n3,no disc,")); // the null key
    EXPECT_TRUE(text.contains("\r\n-4,7,,")); // a text key is not a number
    EXPECT_TRUE(text.contains(QString::fromUtf8("\r\n5,Große Disc,").toUtf8()));
    // 1e-7 prints as 1e-07, and the lone comma in Path is quoted.
    EXPECT_TRUE(text.contains("\r\n6,99,,\",\",1e-07,True\r\n")); // no key: the number
    EXPECT_TRUE(text.contains("\r\n8,minus zero,zero key,")); // minus zero is zero
}

// Enough rows for the export to report progress along the way.
class ManyRows : public OddValues
{
protected:
    void SetUp() override
    {
        OddValues::SetUp();
        // Adds 40000 rows with cdtitleid cycling 0, 1, 2, names numbered from 1 and size and seen
        // left null. The ids continue after 8, so the recordset then holds 40008 rows.
        connection.Execute("INSERT INTO Softwares (cdtitleid, [software name], Path) "
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 40000) SELECT i % 3, 'name ' || i, '/p' FROM n");
        // Requery lets the already open recordset see the rows just inserted.
        recordset.Requery();
    }
};

TEST_F(ManyRows, ProgressCountsRowsAndStoppingLeavesTheFileUntouched)
{
    const QString path = folder.filePath("kept.csv");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("earlier export");
    old.close();

    // 8 fixture rows plus 40000 added gives 40008.
    const long rows = recordset.RecordCount();
    QList<long> reported;
    // The callback returns false on its second call, which stops the export, so saveGrid returns
    // false.
    EXPECT_FALSE(grid.saveGrid(path, ExportKind::CommaSeparated, [&](long written, long all) {
        EXPECT_EQ(all, rows);
        reported << written;
        return reported.size() < 2;
    }));
    // Progress came after 16384 and 32768 rows; the stop on the second call means no third report.
    EXPECT_EQ(reported, (QList<long> { 16384, 32768 }));
    // The target keeps its old text, and only the two expected files remain. So a stopped export
    // neither touched the target nor left its partial output.
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "earlier export");
    old.close();
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files),
        (QStringList { "kept.csv", "library.db" })); // no temporary file left behind

    reported.clear();
    EXPECT_TRUE(grid.saveGrid(path, ExportKind::CommaSeparated, [&](long written, long) {
        reported << written;
        return true;
    }));
    // A full export of 40008 rows also reports only twice.
    EXPECT_EQ(reported.size(), 2);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    // The last row has id 40008 and i = 40000. 40000 % 3 = 1 maps to Disc One, and the null size
    // and seen export as empty cells.
    EXPECT_TRUE(old.readAll().endsWith("\r\n40008,Disc One,name 40000,/p,,\r\n"));
}

} // namespace
