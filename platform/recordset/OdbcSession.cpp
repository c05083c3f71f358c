/*
 * Opens and owns one ODBC session. It sets up an environment for ODBC 3, allocates a connection
 * handle and connects with the connection text plus any UID and PWD, all inside a UTF-8 locale
 * scope, then records the engine name. The destructor undoes only the steps that were reached, so
 * a session dropped when connect throws partway still frees whatever handles it got. The commit
 * mode, isolation and transaction-end calls each make one driver call and turn a refusal into an
 * Error carrying the connection's diagnostics.
 */
#include "OdbcSession.h"

#include "Enums.h"
#include "OdbcDiagnostics.h"
#include "OdbcText.h"
#include "ScopedUtf8Locale.h"

#include <algorithm>
#include <sqlext.h>

namespace rec {

namespace {

// A value is braced only when it would otherwise end the attribute early or
// read as braced: drivers differ in which attributes they unbrace. A closing
// brace inside is doubled.
QString attributeValue(const QString& value)
{
    // A value is braced only when it holds ';' or starts with '{'. So "a;b" becomes "{a;b}", and
    // "{x}" becomes "{{x}}}" because its closing brace is doubled first. A '}' inside a value that
    // needs no braces, as in "p}w", passes through unchanged.
    const bool needsBraces = value.contains(QLatin1Char(';')) || value.startsWith(QLatin1Char('{'));
    if (!needsBraces)
        return value;
    QString escaped = value;
    escaped.replace(QStringLiteral("}"), QStringLiteral("}}"));
    return QLatin1Char('{') + escaped + QLatin1Char('}');
}

// Adds UID and PWD only for non-empty arguments, with a ';' before each unless the text is empty
// or already ends in ';'. For example "DSN=x" with user "u" gives "DSN=x;UID=u", and an empty
// connection text gives "UID=u".
QString withCredentials(const QString& connectionText, const QString& user, const QString& password)
{
    QString text = connectionText;
    const auto append = [&text](const QString& key, const QString& value) {
        if (!text.isEmpty() && !text.endsWith(QLatin1Char(';')))
            text += QLatin1Char(';');
        text += key + QLatin1Char('=') + attributeValue(value);
    };
    if (!user.isEmpty())
        append(QStringLiteral("UID"), user);
    if (!password.isEmpty())
        append(QStringLiteral("PWD"), password);
    return text;
}

} // namespace

std::shared_ptr<OdbcSession> OdbcSession::connect(
    const QString& connectionText, const QString& user, const QString& password)
{
    // Built with new because the constructor is private, which std::make_shared cannot reach. The
    // shared_ptr runs the destructor on every throw below, so the handles made so far are freed.
    std::shared_ptr<OdbcSession> session(new OdbcSession);
    // The driver manager fixes a connection's conversion between wide and 8-bit
    // text when the handle is made or connected; under UTF-8, statements,
    // parameters and cells cross every driver without loss.
    const ScopedUtf8Locale utf8;
    // If the environment cannot be allocated, there is no handle to read diagnostics from, so the
    // message is fixed text.
    if (!odbcSucceeded(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &session->environment_)))
        throw Error(
            Error::ProviderError, QStringLiteral("The ODBC driver manager is not available."));
    // ODBC requires the version attribute on the environment before a connection handle is
    // allocated from it.
    SQLSetEnvAttr(session->environment_, SQL_ATTR_ODBC_VERSION,
        reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!odbcSucceeded(
            SQLAllocHandle(SQL_HANDLE_DBC, session->environment_, &session->connection_)))
        throwOdbcError(
            SQL_HANDLE_ENV, session->environment_, QStringLiteral("allocate a connection"));

    const QString text = withCredentials(connectionText, user, password);
    SQLWCHAR completed[1024] = {};
    SQLSMALLINT completedLength = 0;
    // With a null window handle and SQL_DRIVER_NOPROMPT, the driver never shows a dialog. Missing
    // attributes make the call fail rather than ask.
    const SQLRETURN rc = SQLDriverConnectW(session->connection_, nullptr, odbcWide(text), SQL_NTS,
        completed, SQLSMALLINT(std::size(completed)), &completedLength, SQL_DRIVER_NOPROMPT);
    if (!odbcSucceeded(rc)) {
        // The diagnostics are read while the connection handle still exists. The throw below
        // destroys the session and frees that handle.
        QString reason
            = odbcDiagnostics(SQL_HANDLE_DBC, session->connection_, QStringLiteral("connect"));
        // Some drivers quote the connection text in their messages.
        if (!password.isEmpty())
            reason.replace(password, QStringLiteral("****"));
        throw Error(Error::ProviderError, reason);
    }
    // Set only after a successful connect, so the destructor calls SQLDisconnect only on a live
    // connection.
    session->connected_ = true;
    SQLWCHAR engine[128] = {};
    SQLSMALLINT engineBytes = 0;
    // SQLGetInfoW reports the length in bytes. Halving it gives UTF-16 units, capped at 127 so a
    // truncated name stays inside the buffer; for example, 12 bytes gives the 6 units of "SQLite".
    // If the call fails, engineName_ stays empty.
    if (odbcSucceeded(
            SQLGetInfoW(session->connection_, SQL_DBMS_NAME, engine, sizeof engine, &engineBytes)))
        session->engineName_
            = fromOdbcWide(engine, std::min<qsizetype>(engineBytes / 2, std::size(engine) - 1));
    return session;
}

// Disconnects before the connection handle is freed, and frees that handle before the environment
// it came from.
OdbcSession::~OdbcSession()
{
    if (connected_)
        SQLDisconnect(connection_);
    if (connection_ != SQL_NULL_HDBC)
        SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    if (environment_ != SQL_NULL_HENV)
        SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

void OdbcSession::setAutoCommit(bool on)
{
    const SQLRETURN rc = SQLSetConnectAttrW(connection_, SQL_ATTR_AUTOCOMMIT,
        reinterpret_cast<SQLPOINTER>(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER);
    if (!odbcSucceeded(rc))
        throwOdbcError(SQL_HANDLE_DBC, connection_, QStringLiteral("change the commit mode"));
}

// Walks the table from lax to strict, skipping levels below the one wanted; a wanted level above
// serializable is clamped to serializable. For repeatable read, it first tries
// SQL_TXN_REPEATABLE_READ and, if refused, SQL_TXN_SERIALIZABLE. Any wanted level not above read
// committed starts at read committed. When every step is refused, the diagnostics of the last
// attempt are thrown.
void OdbcSession::setIsolation(int isolationLevel)
{
    static constexpr struct
    {
        int level;
        SQLULEN odbcLevel;
    } laxToStrict[] = {
        { XactReadCommitted, SQL_TXN_READ_COMMITTED },
        { XactRepeatableRead, SQL_TXN_REPEATABLE_READ },
        { XactSerializable, SQL_TXN_SERIALIZABLE },
    };
    const int wanted = std::min(isolationLevel, int(XactSerializable));
    for (const auto& step : laxToStrict) {
        if (step.level < wanted)
            continue;
        // The level already in force needs no driver call. This holds for a step reached after a
        // refusal as well.
        if (isolation_ == step.odbcLevel)
            return;
        const SQLRETURN rc = SQLSetConnectAttrW(connection_, SQL_ATTR_TXN_ISOLATION,
            reinterpret_cast<SQLPOINTER>(step.odbcLevel), SQL_IS_UINTEGER);
        if (odbcSucceeded(rc)) {
            isolation_ = step.odbcLevel;
            return;
        }
    }
    throwOdbcError(SQL_HANDLE_DBC, connection_, QStringLiteral("set the isolation level"));
}

// Ends the transaction on the connection handle, committing or rolling back as asked.
void OdbcSession::endTransaction(bool commit)
{
    const SQLRETURN rc
        = SQLEndTran(SQL_HANDLE_DBC, connection_, commit ? SQL_COMMIT : SQL_ROLLBACK);
    if (!odbcSucceeded(rc))
        throwOdbcError(SQL_HANDLE_DBC, connection_,
            commit ? QStringLiteral("commit") : QStringLiteral("roll back"));
}

} // namespace rec
