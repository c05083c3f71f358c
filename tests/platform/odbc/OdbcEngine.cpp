/*
 * Sets up one engine's test database for the ODBC tests. For SQLite, a file in the sandbox is
 * registered as a data source. For Postgres, the shared server's connection text and credentials
 * are borrowed. open then reaches either engine through the same ODBC driver call, and
 * recreateTable resets a table on any session it gives.
 */
#include "OdbcEngine.h"

#include "PostgresServer.h"
#include "datasource/DataSourceStore.h"
#include "recordset/OdbcDriver.h"

#include <stdexcept>

namespace odbctest {

EngineDatabase::EngineDatabase(Engine engine)
    : engine_(engine)
{
    // The sandbox must be usable before a data source is registered in it; its error text becomes
    // the exception.
    if (!sandbox_.isValid())
        throw std::runtime_error(sandbox_.error().toStdString());
    if (engine == Engine::Sqlite) {
        const QString file = sandbox_.filePath(QStringLiteral("Software Library.db"));
        if (!ds::DataSourceStore::registerDataSource(QStringLiteral("Test Library"),
                QLatin1String(zvtest::OdbcSandbox::sqliteDriver),
                { { QStringLiteral("Database"), file } }))
            throw std::runtime_error(ds::DataSourceStore::lastError().toStdString());
        dataSourceText_ = QStringLiteral("DSN=Test Library");
        connectionText_ = QStringLiteral("Driver={%1};Database=%2")
                              .arg(QLatin1String(zvtest::OdbcSandbox::sqliteDriver), file);
        return;
    }
    const zvtest::PostgresServer& server = zvtest::PostgresServer::shared();
    connectionText_ = server.connectionText();
    // For Postgres both texts are the same, so open and Connection::Open reach the server in the
    // same way.
    dataSourceText_ = connectionText_;
    user_ = server.user();
    password_ = server.password();
}

std::unique_ptr<rec::Driver> EngineDatabase::open() const
{
    return rec::openOdbcDriver(dataSourceText_, user_, password_);
}

QString EngineDatabase::autoKeyType() const
{
    return engine_ == Engine::Sqlite ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                                     : QStringLiteral("SERIAL PRIMARY KEY");
}

void EngineDatabase::recreateTable(
    rec::Driver& driver, const QString& table, const QString& columns) const
{
    // Dropping first lets each test start from an empty table even when an earlier run left one
    // behind.
    driver.execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(table), {});
    driver.execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns), {});
}

} // namespace odbctest
