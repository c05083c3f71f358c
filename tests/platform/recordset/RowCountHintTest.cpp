#include "LibraryRecordset.h"
#include "recordset/Driver.h"
#include "recordset/Error.h"

#include <QFileInfo>

using namespace rec;

using RowCountHintTest = LibraryRecordset;

// The storage set aside for reading a whole table follows the hint, so a hint
// far above the rows would hold memory for nothing and one of zero would grow
// the storage row by row.
TEST_F(RowCountHintTest, SqliteHintFollowsTheRowsOrTheFileThatHoldsThem)
{
    Driver& driver = connection_->driver();
    driver.execute(
        QStringLiteral("CREATE TABLE Sparse (id INTEGER PRIMARY KEY, v TEXT);"
                       "INSERT INTO Sparse VALUES (-5, 'a'), (1, 'b'), (2000000000, 'c');"
                       "CREATE TABLE Keyed (k TEXT PRIMARY KEY, v TEXT) WITHOUT ROWID;"
                       "INSERT INTO Keyed VALUES ('a', 1), ('b', 2);"
                       "CREATE TABLE Empty (v TEXT);"
                       "CREATE VIEW Named AS SELECT \"software name\" FROM Softwares"),
        {});
    const qint64 fileBytes = QFileInfo(file_).size();
    const struct
    {
        const char* table;
        qint64 atLeast;
        qint64 atMost;
    } cases[] = {
        { "Softwares", 8, 8 }, // numbered from 1 without gaps: the count itself
        { "Sparse", 3, fileBytes / 4 }, // numbered far apart: bounded by the file
        { "Keyed", 2, 2 }, // no row ids: counted
        { "Empty", 0, 0 }, { "Named", 8, 8 }, // a view has no row ids either
    };
    for (const auto& [table, atLeast, atMost] : cases) {
        const qint64 hint = driver.rowCountHint(QLatin1String(table));
        EXPECT_GE(hint, atLeast) << table;
        EXPECT_LE(hint, atMost) << table;
    }
    EXPECT_THROW(driver.rowCountHint(QStringLiteral("Missing")), Error);
}

// The file is mapped only while a whole read lasts.
TEST_F(RowCountHintTest, ReadingEveryRowLeavesNoMapBehind)
{
    open();
    EXPECT_EQ(recordset_->RecordCount(), 8);
    auto mapped = connection_->driver().query(QStringLiteral("PRAGMA mmap_size"), {});
    ASSERT_TRUE(mapped->next());
    EXPECT_EQ(mapped->integer(0), 0);
}
