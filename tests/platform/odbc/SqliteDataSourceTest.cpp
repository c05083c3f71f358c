/*
 * Checks how data sources registered in a sandbox map to SQLite files. Only a source of the SQLite
 * driver yields its file. A SQLite source whose file is missing is refused on Open.
 */
#include "recordset/SqliteDataSource.h"
#include "OdbcSandbox.h"
#include "datasource/DataSourceStore.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"

#include <gtest/gtest.h>

namespace {

TEST(SqliteDataSourceTest, OnlySourcesOfTheSqliteDriverAreOpenedAsFiles)
{
    zvtest::OdbcSandbox sandbox;
    ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString();
    const QString file = sandbox.filePath(QStringLiteral("lib.db"));
    ASSERT_TRUE(ds::DataSourceStore::registerDataSource(QStringLiteral("Lite Source"),
        QLatin1String(zvtest::OdbcSandbox::sqliteDriver),
        { { QStringLiteral("Database"), file } }));
    ASSERT_TRUE(ds::DataSourceStore::registerDataSource(QStringLiteral("Server Source"),
        QLatin1String(zvtest::OdbcSandbox::postgresDriver),
        { { QStringLiteral("Database"), QStringLiteral("lib") } }));

    EXPECT_EQ(rec::sqliteFileOfDataSource(QStringLiteral("Lite Source")), file);
    // A source of another driver and a name never registered both give an empty string, so neither
    // is opened as a file.
    EXPECT_EQ(rec::sqliteFileOfDataSource(QStringLiteral("Server Source")), QString());
    EXPECT_EQ(rec::sqliteFileOfDataSource(QStringLiteral("No Such Source")), QString());
}

TEST(SqliteDataSourceTest, ASqliteSourceWhoseFileIsMissingIsRefused)
{
    zvtest::OdbcSandbox sandbox;
    ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString();
    ASSERT_TRUE(ds::DataSourceStore::registerDataSource(QStringLiteral("Gone Source"),
        QLatin1String(zvtest::OdbcSandbox::sqliteDriver),
        { { QStringLiteral("Database"), sandbox.filePath(QStringLiteral("gone.db")) } }));
    rec::Connection connection;
    // gone.db is never created in the sandbox, so Open throws, and the connection must be left
    // closed rather than half open.
    EXPECT_THROW(connection.Open(QStringLiteral("DSN=Gone Source")), rec::Error);
    EXPECT_EQ(connection.State(), rec::StateClosed);
}

} // namespace
