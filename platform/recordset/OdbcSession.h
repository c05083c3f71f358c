// The environment and connection handles of one ODBC session. Shared by the
// driver and every statement it opens, so a cursor never outlives its connection.
#pragma once

#include <QString>
#include <memory>
#include <sql.h>

namespace rec {

class OdbcSession
{
public:
    // Throws Error with the driver's diagnostics when the connection is refused.
    static std::shared_ptr<OdbcSession> connect(
        const QString& connectionText, const QString& user, const QString& password);
    ~OdbcSession();
    OdbcSession(const OdbcSession&) = delete;
    OdbcSession& operator=(const OdbcSession&) = delete;

    SQLHDBC connection() const { return connection_; }
    // The engine behind the driver as the driver names it ("SQLite", "PostgreSQL").
    const QString& engineName() const { return engineName_; }

    // Off starts a transaction that lasts until endTransaction.
    void setAutoCommit(bool on);
    // Isolation of the transactions started from now on (rec::IsolationLevel);
    // a level the driver refuses is raised to the next stricter one.
    void setIsolation(int isolationLevel);
    void endTransaction(bool commit);

private:
    OdbcSession() = default;

    SQLHENV environment_ = SQL_NULL_HENV;
    SQLHDBC connection_ = SQL_NULL_HDBC;
    bool connected_ = false;
    SQLULEN isolation_ = 0; // the driver's SQL_TXN_* value; 0 until first set
    QString engineName_;
};

} // namespace rec
