/*
 * Reads the diagnostic records of an ODBC handle and turns a failure into a thrown Error. The
 * description joins the messages of every record. The error number comes from the first record's
 * SQLSTATE: lock and timeout states give LockTimeout, and all other states give ProviderError.
 */
#include "OdbcDiagnostics.h"

#include "OdbcText.h"

#include <QStringList>

#include <sqlext.h>

namespace rec {

QString odbcDiagnostics(SQLSMALLINT handleType, SQLHANDLE handle, const QString& action)
{
    QStringList messages;
    // Records are numbered from 1, and the loop stops at the first call that fails, including the
    // SQL_NO_DATA that follows the last record.
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER nativeError = 0;
        SQLWCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, record, state, &nativeError,
            message, SQL_MAX_MESSAGE_LENGTH + 1, &length);
        if (!odbcSucceeded(rc))
            break;
        // length can be larger than the buffer when a message was cut, so it is capped at the
        // buffer's capacity without the terminator.
        const qsizetype shown = std::min<qsizetype>(length, SQL_MAX_MESSAGE_LENGTH);
        messages << fromOdbcWide(message, shown);
    }
    if (messages.isEmpty())
        return QStringLiteral("The ODBC driver failed to %1.").arg(action);
    return messages.join(QLatin1Char('\n'));
}

QString odbcSqlState(SQLSMALLINT handleType, SQLHANDLE handle)
{
    SQLWCHAR state[6] = {};
    SQLINTEGER nativeError = 0;
    SQLSMALLINT length = 0;
    // Only the state is wanted, so no message buffer is passed.
    if (!odbcSucceeded(
            SQLGetDiagRecW(handleType, handle, 1, state, &nativeError, nullptr, 0, &length)))
        return {};
    // A SQLSTATE has five characters, and the sixth slot holds the terminator.
    return fromOdbcWide(state, 5);
}

// SQLSTATEs of work that another session's locks stopped and that may succeed
// when tried again: serialization failure, deadlock, lock not available, timeout.
static bool lockHeldElsewhere(const QString& state)
{
    static const QStringList states { QStringLiteral("40001"), QStringLiteral("40P01"),
        QStringLiteral("55P03"), QStringLiteral("HYT00") };
    return states.contains(state);
}

void throwOdbcError(SQLSMALLINT handleType, SQLHANDLE handle, const QString& action)
{
    const long number = lockHeldElsewhere(odbcSqlState(handleType, handle)) ? Error::LockTimeout
                                                                             : Error::ProviderError;
    throw Error(number, odbcDiagnostics(handleType, handle, action));
}

} // namespace rec
