/*
 * Turns the session's last SQLite error into an Error, telling lock waits from other failures.
 */
#include "SqliteError.h"

#include <sqlite3.h>

namespace rec {

Error sqliteError(sqlite3* db)
{
    // The low byte is the primary code behind any extended code.
    const int primaryCode = sqlite3_extended_errcode(db) & 0xff;
    const bool lockHeldElsewhere = primaryCode == SQLITE_BUSY || primaryCode == SQLITE_LOCKED;
    return Error(lockHeldElsewhere ? Error::LockTimeout : Error::ProviderError,
        QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace rec
