/*
 * Tests LargestKeyAhead on a recordset opened over a library whose rows hold keys 7, 41 and 12, so
 * the largest key is not the last row's. SetUp builds the library in a temporary folder and opens
 * the connection, and each test calls open() before it builds LargestKeyAhead on the recordset.
 * The tests expect take() to give the largest key held, to look again after settle(), and to give
 * nothing when the recordset is closed or has no key column.
 */
#include "catalogue/LargestKeyAhead.h"
#include "../LibraryTestKit.h"
#include "recordset/Connection.h"
#include "recordset/Enums.h"
#include "recordset/Recordset.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A library whose largest key is not its last row's, opened in a grid's recordset.
class LargestKeyAheadTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString library = mabrixtest::makeLibrary(folder.path());
        // The keys go in out of order: 41 is the largest while the last row holds 12, so a result
        // of 12 would show that only the last row was read.
        mabrixtest::execute(library,
            QStringLiteral("INSERT INTO Softwares (SoftwareID, Path) VALUES (7, 'A'), "
                           "(41, 'B'), (12, 'C')"));
        connection.setCursorLocation(rec::UseClient);
        connection.Open(QStringLiteral("Data Source=") + library);
    }

    void open(const QString& source)
    {
        // A static, optimistically locked recordset takes the AddNew and Update calls that
        // LooksAgainAfterSettling makes.
        rows.Open(source, &connection, rec::OpenStatic, rec::LockOptimistic);
    }

    QTemporaryDir folder;
    rec::Connection connection;
    rec::Recordset rows;
};

TEST_F(LargestKeyAheadTest, FindsTheLargestKeyHeld)
{
    open(QStringLiteral("Select * from Softwares"));
    LargestKeyAhead ahead(rows);
    EXPECT_TRUE(ahead.hasKeyColumn());
    EXPECT_EQ(ahead.take(), std::optional<qint64>(41));
}

// Once settled, what was found ahead is dropped: a row added afterwards counts.
TEST_F(LargestKeyAheadTest, LooksAgainAfterSettling)
{
    open(QStringLiteral("Select * from Softwares"));
    LargestKeyAhead ahead(rows);
    // settle() comes before the new row is added, so the 99 that take() gives must come from a
    // fresh look and not from the 41 found when the object was built.
    ahead.settle();
    rows.AddNew();
    rows.Fields(QStringLiteral("SoftwareID")).setValue(99);
    rows.Update();
    EXPECT_EQ(ahead.take(), std::optional<qint64>(99));
}

TEST_F(LargestKeyAheadTest, NothingWithoutAKeyColumn)
{
    struct Case
    {
        const char* what;
        const char* source; // none: the recordset stays closed
    };
    // Both cases share one fixture and one recordset, so the closed case must come first: after
    // the second case has opened rows, it is no longer closed.
    for (const Case& c :
        { Case { "closed", nullptr }, Case { "no key column", "Select Path from Softwares" } }) {
        SCOPED_TRACE(c.what);
        // With no source, rows is never opened, and LargestKeyAhead is given a closed recordset.
        if (c.source)
            open(QString::fromLatin1(c.source));
        LargestKeyAhead ahead(rows);
        EXPECT_FALSE(ahead.hasKeyColumn());
        EXPECT_EQ(ahead.take(), std::nullopt);
    }
}

} // namespace
