/*
 * Wraps one statement handle allocated on the session's connection. It holds the session, so the
 * connection outlives the handle. execute binds the parameters into buffers this object owns, then
 * runs the text directly; check turns any non-success result into an Error.
 */
#include "OdbcStatement.h"

#include "OdbcDiagnostics.h"
#include "OdbcSession.h"
#include "OdbcText.h"

namespace rec {

OdbcStatement::OdbcStatement(std::shared_ptr<OdbcSession> session)
    : session_(std::move(session))
{
    // No statement handle exists yet, so the failure is read from the connection.
    if (!odbcSucceeded(SQLAllocHandle(SQL_HANDLE_STMT, session_->connection(), &handle_)))
        throwOdbcError(
            SQL_HANDLE_DBC, session_->connection(), QStringLiteral("allocate a statement"));
}

OdbcStatement::~OdbcStatement()
{
    SQLFreeHandle(SQL_HANDLE_STMT, handle_);
}

void OdbcStatement::check(SQLRETURN rc, const QString& action) const
{
    if (!odbcSucceeded(rc))
        throwOdbcError(SQL_HANDLE_STMT, handle_, action);
}

void OdbcStatement::execute(const QString& sql, const QVariantList& params)
{
    parameters_.bind(handle_, params);
    const SQLRETURN rc = SQLExecDirectW(handle_, odbcWide(sql), SQL_NTS);
    // No data: a searched UPDATE or DELETE that met no row, which is no failure.
    if (rc == SQL_NO_DATA)
        return;
    check(rc, QStringLiteral("run the statement"));
}

long OdbcStatement::affectedRows() const
{
    SQLLEN rows = 0;
    // A failing call or a negative count, which means the driver cannot tell, both report 0.
    if (!odbcSucceeded(SQLRowCount(handle_, &rows)) || rows < 0)
        return 0;
    return long(rows);
}

} // namespace rec
