/*
 * Fills a temporary database table with random names and small numbers, copies it as many times
 * over as the test parameter asks, and opens a static read-only recordset on it. For each sort
 * string, it checks that setSort yields the order std::stable_sort gives the unsorted rows,
 * comparing names with NULLs first and compareFolded otherwise. Because the expected order always
 * starts from the first read, ties must keep that order whatever sort was applied before.
 */
#include "recordset/Connection.h"
#include "recordset/Recordset.h"
#include "recordset/TextFold.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>

using namespace rec;

namespace {

// Many names that share long beginnings, differ in case only, hold letters
// beyond 7 bits or are missing, so that rows are placed by more than their
// first bytes; the order must be the plain case-blind comparison, stable. The
// parameter repeats the rows that many times over, making enough rows for a
// sort split between threads, every row with dozens of equal ones to keep in order.
class SortOrderTest : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile database(folder.filePath("sort.db"));
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        database.close();
        connection.Open("Data Source=" + folder.filePath("sort.db"));
        connection.Execute("CREATE TABLE t (id INTEGER PRIMARY KEY, name TEXT, n INTEGER)");
        const QStringList pieces { "a", "A", "b", "Setup", "setup", "SETUP", "ä", "Ä", "ß", "z",
            "1", " ", "ab" };
        // A fixed seed gives the same rows on every run.
        std::mt19937 random(7);
        connection.Execute("BEGIN");
        for (int id = 1; id <= 3000; ++id) {
            QVariant name;
            // Nonzero in 16 of 17 draws, so about one row in 17 keeps a NULL name; a count of 0
            // still gives an empty, non-NULL text.
            if (random() % 17) {
                QString text;
                const int count = int(random() % 6);
                for (int i = 0; i < count; ++i)
                    text += pieces.at(int(random() % pieces.size()));
                name = text;
            }
            connection.Execute(
                "INSERT INTO t VALUES (?, ?, ?)", { id, name, int(random() % 5) - 2 });
        }
        // The recursive query yields k from 2 to the parameter, so each row is copied that many
        // times minus one: 45 gives 3000 times 45, or 135000 rows, while 1 yields no k at all and
        // adds nothing. Ordering by k, then id, keeps each copy in the order of the first rows.
        connection.Execute(QStringLiteral(
            "INSERT INTO t (name, n) SELECT name, n FROM t, (WITH RECURSIVE copy(k) AS "
            "(SELECT 2 UNION ALL SELECT k + 1 FROM copy WHERE k < %1) SELECT k FROM copy WHERE k "
            "<= %1) "
            "ORDER BY k, id")
                               .arg(GetParam()));
        connection.Execute("COMMIT");
        recordset.Open("SELECT * FROM t", &connection, OpenStatic, LockReadOnly);
    }

    struct Row
    {
        int id;
        QVariant name;
        int n;
    };

    QList<Row> rowsInView() const
    {
        QList<Row> rows;
        for (long i = 0; i < recordset.RecordCount(); ++i)
            rows.append({ recordset.valueAt(i, 0).toInt(), recordset.valueAt(i, 1),
                recordset.valueAt(i, 2).toInt() });
        return rows;
    }

    static int compareNames(const QVariant& a, const QVariant& b)
    {
        // A NULL name comes before any text, and two NULLs are equal.
        if (a.isNull() || b.isNull())
            return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
        return compareFolded(a.toString().toUtf8(), false, b.toString().toUtf8(), false);
    }

    QTemporaryDir folder;
    Connection connection;
    Recordset recordset;
};

TEST_P(SortOrderTest, OrderIsThePlainCaseBlindComparisonAndStable)
{
    const QList<Row> read = rowsInView();
    struct Case
    {
        const char* sort;
        std::function<bool(const Row&, const Row&)> before;
    };
    const QList<Case> cases {
        { "name", [](const Row& a, const Row& b) { return compareNames(a.name, b.name) < 0; } },
        { "name DESC",
            [](const Row& a, const Row& b) { return compareNames(a.name, b.name) > 0; } },
        { "n, name DESC",
            [](const Row& a, const Row& b) {
                if (a.n != b.n)
                    return a.n < b.n;
                return compareNames(a.name, b.name) > 0;
            } },
        { "n DESC", [](const Row& a, const Row& b) { return a.n > b.n; } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sort);
        QList<Row> expected = read;
        std::stable_sort(expected.begin(), expected.end(), c.before);
        // Each setSort is checked against a sort of the first read, not of the order the previous
        // case left.
        recordset.setSort(c.sort);
        const QList<Row> sorted = rowsInView();
        ASSERT_EQ(sorted.size(), expected.size());
        for (qsizetype i = 0; i < sorted.size(); ++i)
            ASSERT_EQ(sorted.at(i).id, expected.at(i).id) << "at " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Copies, SortOrderTest, testing::Values(1, 45));

} // namespace
