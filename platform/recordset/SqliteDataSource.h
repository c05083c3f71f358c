// Recognises an ODBC data source that the SQLite ODBC driver serves, so the
// connection can open its file directly: reading a whole library through the
// driver costs about twice as much as reading the file itself.
#pragma once

#include <QString>

namespace rec {

// The database file of the user's data source dsn when its driver is the
// SQLite 3 ODBC driver; empty otherwise.
QString sqliteFileOfDataSource(const QString& dsn);

} // namespace rec
