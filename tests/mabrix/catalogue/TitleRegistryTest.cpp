#include "catalogue/TitleRegistry.h"
#include "../LibraryTestKit.h"
#include "recordset/Connection.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The titles an Update adds to those the grid knows are read by key: the
// known ones are kept as they are (a stale text shows they were not read
// again), every later one is added, whoever registered it.
TEST(TitleRegistry, NewerTitlesFollowTheKnownOnesWithoutReadingThoseAgain)
{
    QTemporaryDir folder;
    const QString library = mabrixtest::makeLibrary(folder.path());
    mabrixtest::execute(
        library, QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('A'), ('B'), ('C')"));
    rec::Connection connection;
    connection.Open(QStringLiteral("Data Source=") + library);

    const wdg::KeyTextList known { { 2, QStringLiteral("B as read before") } };
    EXPECT_EQ(TitleRegistry::withNewerTitles(connection, known),
        (wdg::KeyTextList {
            { 2, QStringLiteral("B as read before") }, { qlonglong(3), QStringLiteral("C") } }));
    EXPECT_EQ(TitleRegistry::withNewerTitles(connection, {}),
        (wdg::KeyTextList { { qlonglong(1), QStringLiteral("A") },
            { qlonglong(2), QStringLiteral("B") }, { qlonglong(3), QStringLiteral("C") } }));
}

} // namespace
