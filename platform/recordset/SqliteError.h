// The error for a SQLite call that failed, numbered so that callers can tell a
// lock held by another session (worth trying again) from a refusal.
#pragma once

#include "Error.h"

struct sqlite3;

namespace rec {

// Built from the session's last error; call it right after the failing call.
Error sqliteError(sqlite3* db);

} // namespace rec
