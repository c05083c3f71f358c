/*
 * Checks that RecordedRowsJoin, given a disc's key, the keys its rows got and their entries,
 * leaves a grid's recordset holding what a fresh read in key order gives. Each case stores the
 * held rows and refreshes the grid over them. It then stores rows of other programs and the disc's
 * own rows without the grid seeing them, joins, and compares shownRows of the grid with those of a
 * re-read ordered by SoftwareID.
 */
#include "catalogue/RecordedRowsJoin.h"
#include "CatalogueRig.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <gtest/gtest.h>

using mabrixtest::execute;
using mabrixtest::makeLibrary;
using mabrixtest::shownRows;

namespace {

// Key of the cdTitles row the test inserts; every stored row, held, theirs or ours, refers to it.
constexpr qint64 DiscKey = 7;

struct StoredRow
{
    qint64 key;
    QVariant name;
    QString path;
};

// Rows the grid already holds, rows another program recorded since, and the
// disc just recorded: the grid must then hold what a re-read gives, in key order.
struct JoinCase
{
    const char* name;
    std::vector<StoredRow> held;
    std::vector<StoredRow> theirs;
    std::vector<StoredRow> ours;
};

void PrintTo(const JoinCase& c, std::ostream* out)
{
    *out << c.name;
}

class RecordedRowsJoinTest : public ::testing::TestWithParam<JoinCase>
{
};

void store(const QString& library, const std::vector<StoredRow>& rows)
{
    for (const StoredRow& row : rows) {
        // A null name becomes the SQL literal NULL; any other name and every path are pasted
        // inside single quotes, so a case's names and paths must hold no apostrophe.
        const QString name = row.name.isNull() ? QStringLiteral("NULL")
                                               : QStringLiteral("'%1'").arg(row.name.toString());
        execute(library,
            QStringLiteral("INSERT INTO Softwares (SoftwareID, cdtitleid, \"software name\", Path) "
                           "VALUES (%1, %2, %3, '%4')")
                .arg(row.key)
                .arg(DiscKey)
                .arg(name, row.path));
    }
}

TEST_P(RecordedRowsJoinTest, TheGridHoldsWhatAReReadGives)
{
    const JoinCase& c = GetParam();
    QTemporaryDir folder;
    const QString library = makeLibrary(folder.path());
    execute(library, QStringLiteral("INSERT INTO cdTitles (CDTitleID, Title) VALUES (7, 'DISC')"));
    store(library, c.held);
    rec::DataControl grid;
    grid.setConnectionString(QStringLiteral("Data Source=") + library);
    grid.setRecordSource(QLatin1String(LibrarySchema::SelectAllSoftwares));
    grid.Refresh();
    store(library, c.theirs);
    store(library, c.ours);
    DiscEntries entries;
    std::vector<qint64> keys;
    for (const StoredRow& row : c.ours) {
        entries.push_back({ row.name, row.path });
        keys.push_back(row.key);
    }
    // Held rows are listed in rising key order, so the last one holds the largest key; with an
    // empty grid the smallest qint64 is passed, so every stored key lies above it.
    const qint64 largestHeld
        = c.held.empty() ? std::numeric_limits<qint64>::min() : c.held.back().key;

    // In OthersBeforeAndAfterTheDisc the largest held key is 1, so rows 2 and 6 of another program
    // and the disc's 3, 4 and 5 must all end up in the grid as 2, 3, 4, 5, 6 after row 1.
    RecordedRowsJoin(DiscKey, keys, entries)
        .join(grid.recordset(), grid.connection().driver(), largestHeld);

    rec::Recordset reread;
    reread.Open(QStringLiteral("Select * from Softwares order by SoftwareID"), &grid.connection());
    EXPECT_EQ(shownRows(grid.recordset()), shownRows(reread));
}

// AnotherRowAmongTheDiscsKeys puts another program's key 3 between the disc's 2 and 4, so the join
// must interleave them; NoFilesOnTheDisc passes no keys and must still bring in key 2.
INSTANTIATE_TEST_SUITE_P(Cases, RecordedRowsJoinTest,
    ::testing::Values(JoinCase { "OthersBeforeAndAfterTheDisc", { { 1, "HELD", "/h" } },
                          { { 2, "EARLY", "/t" }, { 6, "LATE", "/t" } },
                          { { 3, "A", "/o" }, { 4, "B", "/o" }, { 5, "C", "/o/sub" } } },
        JoinCase { "AnotherRowAmongTheDiscsKeys", { { 1, "HELD", "/h" } }, { { 3, "AMONG", "/t" } },
            { { 2, "A", "/o" }, { 4, "B", "/o" } } },
        JoinCase { "NoFilesOnTheDisc", { { 1, "HELD", "/h" } }, { { 2, "THEIRS", "/t" } }, {} },
        JoinCase { "AnEmptyGridAndNamesNullOrEmpty", {}, {},
            { { 1, QVariant(), "/o" }, { 2, QString(""), "/o" },
                { 3, QString::fromUtf8("\xc3\x84rger"),
                    QString::fromUtf8("/\xc3\xa9t\xc3\xa9") } } }),
    [](const ::testing::TestParamInfo<JoinCase>& info) { return std::string(info.param.name); });

} // namespace
