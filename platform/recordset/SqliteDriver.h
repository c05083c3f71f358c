// Opens a SQLite database file directly through the SQLite C API.
#pragma once

#include "Driver.h"

#include <QString>
#include <memory>

namespace rec {

// Throws Error when the file does not exist or cannot be opened. A read-only
// session refuses every write with the engine's "attempt to write a readonly
// database".
std::unique_ptr<Driver> openSqliteDriver(const QString& file, bool readOnly);

} // namespace rec
