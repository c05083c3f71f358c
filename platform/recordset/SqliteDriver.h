// Opens a SQLite database file directly through the SQLite C API.
#pragma once

#include "Driver.h"

#include <QString>
#include <memory>

struct sqlite3;

namespace rec {

// Throws Error when the file does not exist or cannot be opened. A read-only
// session refuses every write with the engine's "attempt to write a readonly
// database".
std::unique_ptr<Driver> openSqliteDriver(const QString& file, bool readOnly);

// Lets the session read the file's pages where the system keeps them, through a
// memory map, rather than copying each into a page of its own (or maps nothing
// any more, with false). Files larger than the map are read the ordinary way
// beyond it. The map is meant for a pass over the whole file that the caller
// ends soon: pages mapped count as the program's memory (a read of every row
// into memory is no such pass: it would hold the file twice at its peak), and a
// file cut short by another program under a map would end the program.
void readThroughMemoryMap(sqlite3* db, bool map);

} // namespace rec
