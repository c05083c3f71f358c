// The two engines the ODBC tests run against: a SQLite file reached through a
// per-user data source in a sandbox, and the private PostgreSQL server.
#pragma once

#include "OdbcSandbox.h"
#include "recordset/Driver.h"

#include <QString>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace odbctest {

enum class Engine { Sqlite, Postgres };

inline std::ostream& operator<<(std::ostream& out, Engine engine)
{
    return out << (engine == Engine::Sqlite ? "Sqlite" : "Postgres");
}

inline std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::Sqlite ? "Sqlite" : "Postgres";
}

// A connection to one engine's test database inside a sandbox.
class EngineDatabase
{
public:
    explicit EngineDatabase(Engine engine);

    Engine engine() const { return engine_; }
    // Connection text and credentials for rec::Connection::Open or openOdbcDriver:
    // the SQLite file is named through its driver rather than its data source,
    // since Connection opens the file directly when given the data source.
    const QString& connectionText() const { return connectionText_; }
    const QString& user() const { return user_; }
    const QString& password() const { return password_; }

    // A session through unixODBC; for SQLite by way of the registered data source.
    std::unique_ptr<rec::Driver> open() const;
    // Column type of an integer key the engine numbers itself.
    QString autoKeyType() const;
    // Drops the table if present and creates it anew with the column list.
    void recreateTable(rec::Driver& driver, const QString& table, const QString& columns) const;

private:
    Engine engine_;
    zvtest::OdbcSandbox sandbox_;
    QString connectionText_;
    QString dataSourceText_;
    QString user_;
    QString password_;
};

} // namespace odbctest
