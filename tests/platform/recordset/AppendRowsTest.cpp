// Rows written through one insert call and joined to the client copy without a
// re-read: the copy must then hold exactly what a re-read would give.
#include "LibraryRecordset.h"
#include "ListRows.h"
#include "QtPrinters.h"
#include "recordset/Driver.h"
#include "recordset/Error.h"
#include "recordset/RowSource.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

namespace {

using zvtest::ListRows;

// A disc's rows as the catalogue writes them: names with case, accents, a
// character beyond the BMP and a null; folders repeating as a walk gives them.
ListRows newDisc()
{
    const QStringList columns { "cdtitleid", "software name", "Path" };
    return ListRows(columns,
        { { 2, "Zeta", "G:\\" }, { 2, "alpha", "G:\\TOOLS" }, { 2, QVariant(), "G:\\TOOLS" },
            { 2, QString::fromUtf8("\xc3\x84rger \xf0\x9f\x92\xbe"), "G:\\TOOLS" },
            { 2, "", "G:\\DOCS" } });
}

// Every cell of every visible row, in view order.
QList<QVariantList> cells(rec::Recordset& recordset)
{
    QList<QVariantList> result;
    for (long row = 0; row < recordset.RecordCount(); ++row) {
        QVariantList values;
        for (int field = 0; field < recordset.FieldCount(); ++field)
            values.append(recordset.valueAt(row, field));
        result.append(values);
    }
    return result;
}

class AppendRowsTest : public LibraryRecordset
{
protected:
    std::vector<qint64> insert(const rec::RowSource& rows)
    {
        return connection_->driver().insertRows("Softwares", rows, "ID");
    }

    QList<QVariantList> reread()
    {
        rec::Recordset fresh;
        fresh.Open("Select * from Softwares", connection_.get());
        return cells(fresh);
    }
};

TEST_F(AppendRowsTest, InsertedRowsJoinedToTheCopyEqualARereadOfTheLibrary)
{
    open();
    const ListRows disc = newDisc();
    const std::vector<qint64> keys = insert(disc);
    ASSERT_EQ(keys.size(), size_t(disc.rowCount()));
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(keys[i], qint64(sampleRows().size() + i + 1)) << "row " << i;

    recordset_->appendRows(rec::KeyedRows("ID", keys, disc));

    const QList<QVariantList> joined = cells(*recordset_);
    EXPECT_EQ(joined, reread());
    EXPECT_EQ(joined.size(), sampleRows().size() + disc.rowCount());
}

TEST_F(AppendRowsTest, FilterAndSortAreDroppedAndTheCursorStartsAtTheFirstRow)
{
    open();
    recordset_->setFilter("[software name] LIKE 's*'");
    recordset_->setSort("[software name] DESC");
    recordset_->MoveLast();
    QStringList events;
    QObject::connect(recordset_.get(), &rec::Recordset::rowsReset, [&] { events << "reset"; });
    QObject::connect(recordset_.get(), &rec::Recordset::moveComplete,
        [&](int reason, int) { events << QStringLiteral("moved %1").arg(reason); });

    const ListRows disc = newDisc();
    recordset_->appendRows(rec::KeyedRows("ID", insert(disc), disc));

    EXPECT_EQ(recordset_->Filter(), "");
    EXPECT_EQ(recordset_->Sort(), "");
    EXPECT_EQ(recordset_->AbsolutePosition(), 1);
    EXPECT_EQ(names().first(), "Setup");
    EXPECT_EQ(names().last(), "");
    EXPECT_EQ(events, QStringList({ "reset", QStringLiteral("moved %1").arg(rec::RsnMove) }));
}

// Without filter and sort the rows held stay as they are and the new ones follow
// them: the view must then be the one rebuilding it from every row gives, after
// whatever rows were deleted, added or undone before.
TEST_F(AppendRowsTest, RowsJoinedToAViewInRowOrderFollowItAsARebuildShowsThem)
{
    struct Case
    {
        const char* what;
        int lockType;
        std::function<void(rec::Recordset&)> before;
    };
    const QList<Case> cases {
        { "nothing changed", rec::LockOptimistic, [](rec::Recordset&) {} },
        { "a row deleted", rec::LockOptimistic,
            [](rec::Recordset& rows) {
                rows.setAbsolutePosition(3);
                rows.Delete();
            } },
        { "a row deleted in a batch", rec::LockBatchOptimistic,
            [](rec::Recordset& rows) {
                rows.setAbsolutePosition(2);
                rows.Delete();
            } },
        { "a row added", rec::LockOptimistic,
            [](rec::Recordset& rows) {
                rows.AddNew();
                rows.Fields("software name").setValue("added");
                rows.Update();
            } },
        { "a row added and undone", rec::LockOptimistic,
            [](rec::Recordset& rows) {
                rows.AddNew();
                rows.CancelUpdate();
            } },
        { "a filter and a sort dropped again", rec::LockOptimistic,
            [](rec::Recordset& rows) {
                rows.setFilter("Path = 'F:\\'");
                rows.setSort("[software name]");
                rows.setFilter("");
                rows.setSort("");
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeLibrary(sampleRows());
        open(c.lockType);
        c.before(*recordset_);
        recordset_->MoveLast();
        const long shownBefore = recordset_->RecordCount();
        QStringList events;
        QObject::connect(recordset_.get(), &rec::Recordset::rowsReset, [&] { events << "reset"; });
        QObject::connect(
            recordset_.get(), &rec::Recordset::rowsAppended, [&](long first, long count) {
                events << QStringLiteral("appended %1 %2").arg(first).arg(count);
            });
        QObject::connect(recordset_.get(), &rec::Recordset::moveComplete,
            [&](int reason, int) { events << QStringLiteral("moved %1").arg(reason); });

        const ListRows disc = newDisc();
        recordset_->appendRows(rec::KeyedRows("ID", insert(disc), disc));

        EXPECT_EQ(events,
            QStringList({ QStringLiteral("appended %1 %2").arg(shownBefore).arg(disc.rowCount()),
                QStringLiteral("moved %1").arg(rec::RsnMove) }));
        EXPECT_EQ(recordset_->AbsolutePosition(), 1);
        const QList<QVariantList> joined = cells(*recordset_);
        recordset_->setSort("");
        EXPECT_EQ(joined, cells(*recordset_));
        EXPECT_EQ(joined.size(), shownBefore + disc.rowCount());
    }
}

// The largest key held, which says what rows to join, is found in whichever
// part of a long column it lies, among nulls, and nothing when all are null.
TEST_F(AppendRowsTest, LargestIntegerOfALongColumnWhereverItLies)
{
    constexpr int Rows = 300000;
    struct Case
    {
        const char* what;
        const char* values; // SQL for the value of row r (1-based)
        std::optional<qint64> expected;
    };
    const QList<Case> cases {
        { "in the first row", "CASE WHEN r = 1 THEN 5000000000 ELSE r END", 5000000000LL },
        { "in the middle, among nulls", "CASE WHEN r = 150001 THEN -1 ELSE NULL END", -1 },
        { "in the last row", "-r + 2 * (r = 300000) * 300000", 300000 },
        { "none", "NULL", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        connection_->Execute("DROP TABLE IF EXISTS Numbers");
        connection_->Execute("CREATE TABLE Numbers (n INTEGER)");
        connection_->Execute(QStringLiteral("WITH RECURSIVE k(r) AS (SELECT 1 UNION ALL SELECT r "
                                            "+ 1 FROM k WHERE r < %1) "
                                            "INSERT INTO Numbers SELECT %2 FROM k")
                                 .arg(Rows)
                                 .arg(QLatin1String(c.values)));
        rec::Recordset numbers;
        numbers.Open("Select * from Numbers", connection_.get(), rec::OpenStatic);
        ASSERT_EQ(numbers.RecordCount(), Rows);
        EXPECT_EQ(numbers.largestInteger(0), c.expected);
    }
}

TEST_F(AppendRowsTest, ColumnsTheRowsLackStayNull)
{
    open();
    recordset_->appendRows(ListRows({ "software name" }, { { "lonely" } }));
    recordset_->MoveLast();
    EXPECT_EQ(currentName(), "lonely");
    EXPECT_TRUE(recordset_->Fields("ID").Value().isNull());
    EXPECT_TRUE(recordset_->Fields("Path").Value().isNull());
}

// Keys and numbers past 2^53 have no exact double: they are kept as given.
TEST_F(AppendRowsTest, WholeNumbersPastTheDoublesExactRangeKeepEveryDigit)
{
    open();
    const std::vector<qint64> keys { (qint64(1) << 53) + 1, std::numeric_limits<qint64>::max() };
    const ListRows rows({ "cdtitleid", "Path" },
        { { qlonglong(-(qint64(1) << 60) - 3), "X:\\" }, { int(-7), "Y:\\" } });
    recordset_->appendRows(rec::KeyedRows("ID", keys, rows));
    recordset_->MoveLast();
    EXPECT_EQ(recordset_->Fields("ID").Value().toLongLong(), keys[1]);
    EXPECT_EQ(recordset_->Fields("cdtitleid").Value().toLongLong(), -7);
    recordset_->MovePrevious();
    EXPECT_EQ(recordset_->Fields("ID").Value().toLongLong(), keys[0]);
    EXPECT_EQ(recordset_->Fields("cdtitleid").Value().toLongLong(), -(qint64(1) << 60) - 3);
}

TEST_F(AppendRowsTest, RefusedRowsLeaveTheCopyWhole)
{
    open();
    const long before = recordset_->RecordCount();
    struct Case
    {
        const char* what;
        ListRows rows;
        long error;
    };
    const QList<Case> cases {
        { "a column the table lacks", ListRows({ "Path", "size" }, { { "X:\\", 1 } }),
            rec::Error::ItemNotFound },
        { "a text where a number goes",
            ListRows({ "cdtitleid", "Path" }, { { 1, "X:\\" }, { "many", "Y:\\" } }), 3421 },
    };
    for (const Case& c : cases) {
        try {
            recordset_->appendRows(c.rows);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const rec::Error& error) {
            EXPECT_EQ(error.number(), c.error) << c.what;
        }
        // Every row held has every column: the view reads all of them.
        EXPECT_NO_THROW(cells(*recordset_)) << c.what;
    }
    // The good row before the refused one stays, as it is in the database.
    EXPECT_EQ(recordset_->RecordCount(), before + 1);
}

// A key the engine makes up some other way than as the row id still comes back,
// row by row.
TEST_F(AppendRowsTest, KeysComeBackFromAColumnThatIsNotTheRowId)
{
    connection_->Execute("CREATE TABLE Tags (Code INTEGER UNIQUE DEFAULT "
                         "(abs(random()) % 1000000000), \"tag name\" TEXT)");
    const ListRows tags({ "tag name" }, { { "red" }, { "green" }, { "blue" } });

    const std::vector<qint64> keys = connection_->driver().insertRows("Tags", tags, "Code");

    ASSERT_EQ(keys.size(), 3u);
    for (size_t i = 0; i < keys.size(); ++i) {
        auto stored = connection_->driver().query(
            "SELECT \"tag name\" FROM Tags WHERE Code = ?", { qlonglong(keys[i]) });
        ASSERT_TRUE(stored->next()) << "row " << i;
        EXPECT_EQ(stored->value(0), tags.value(qsizetype(i), 0)) << "row " << i;
    }
}

// Many rows written inside a transaction are numbered as the engine numbers rows
// written one by one outside it: the same keys, the same counter afterwards,
// every key on its own row. Each case is run on two tables made alike, one for
// each way of writing.
TEST_F(AppendRowsTest, RowsWrittenInATransactionGetTheKeysTheEngineGivesOneByOne)
{
    struct Case
    {
        const char* what;
        const char* key;
        const char* before; // run on each table, %1 standing for its name
        int rows;
        bool sameKeys; // false where the engine picks keys at random
    };
    const QList<Case> cases {
        { "counter ahead of the largest key", "INTEGER PRIMARY KEY AUTOINCREMENT",
            "INSERT INTO %1 (n) VALUES (1),(2),(3),(4); DELETE FROM %1 WHERE ID > 2", 150, true },
        { "largest key deleted, no counter", "INTEGER PRIMARY KEY",
            "INSERT INTO %1 (ID, n) VALUES (5, 1),(40, 2); DELETE FROM %1 WHERE ID = 40", 150,
            true },
        { "never used, one row", "INTEGER PRIMARY KEY AUTOINCREMENT", "", 1, true },
        { "never used, one whole statement after the first row",
            "INTEGER PRIMARY KEY AUTOINCREMENT", "", 65, true },
        { "keys about to run out", "INTEGER PRIMARY KEY",
            "INSERT INTO %1 (ID, n) VALUES (9223372036854775805, 0)", 6, false },
    };
    for (const Case& c : cases) {
        QList<QVariantList> values;
        for (int row = 0; row < c.rows; ++row)
            values.append({ row * 7 % 11, QStringLiteral("row %1").arg(row) });
        const ListRows rows({ "n", "label" }, values);
        std::vector<qint64> keys[2];
        for (const char* table : { "OneByOne", "InTransaction" }) {
            connection_->Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table));
            connection_->Execute(
                QStringLiteral("CREATE TABLE %1 (ID %2, n INTEGER, label TEXT)").arg(table, c.key));
            if (*c.before)
                connection_->Execute(QString::fromLatin1(c.before).arg(table));
        }
        keys[0] = connection_->driver().insertRows("OneByOne", rows, "ID");
        connection_->BeginTrans();
        keys[1] = connection_->driver().insertRows("InTransaction", rows, "ID");
        connection_->CommitTrans();

        QStringList written;
        for (int row = 0; row < c.rows; ++row)
            written.append(QStringLiteral("%1 %2 %3")
                               .arg(keys[1][size_t(row)])
                               .arg(values[row][0].toInt())
                               .arg(values[row][1].toString()));
        written.sort();
        QStringList stored = fixture::firstColumnOf(*connection_,
            "SELECT ID || ' ' || n || ' ' || label FROM InTransaction WHERE label IS NOT NULL");
        stored.sort();
        EXPECT_EQ(stored, written) << c.what;
        EXPECT_GT(*std::min_element(keys[1].begin(), keys[1].end()), 0) << c.what;
        if (c.sameKeys) {
            EXPECT_EQ(keys[1], keys[0]) << c.what;
            EXPECT_EQ(
                fixture::firstColumnOf(*connection_,
                    "SELECT group_concat(seq) FROM sqlite_sequence WHERE name = 'InTransaction'"),
                fixture::firstColumnOf(*connection_,
                    "SELECT group_concat(seq) FROM sqlite_sequence WHERE name = 'OneByOne'"))
                << c.what;
        }
    }
}

TEST_F(AppendRowsTest, KeysMustMatchTheRows)
{
    const ListRows disc = newDisc();
    const std::vector<qint64> tooFew { 1, 2 };
    EXPECT_THROW(rec::KeyedRows("ID", tooFew, disc), rec::Error);
}

TEST_F(AppendRowsTest, InsertRunsInTheCallersTransaction)
{
    connection_->BeginTrans();
    insert(newDisc());
    connection_->RollbackTrans();
    EXPECT_EQ(storedRows().size(), sampleRows().size());
}

TEST_F(AppendRowsTest, ClosedRecordsetRefuses)
{
    const ListRows disc = newDisc();
    EXPECT_THROW(recordset_->appendRows(disc), rec::Error);
}

} // namespace
