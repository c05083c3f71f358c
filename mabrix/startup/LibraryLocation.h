// Where the library lives and how it is reached: the database file in the program
// folder, the per-user data source over it, and the credentials the program uses.
#pragma once

#include <QString>

namespace LibraryLocation {

inline constexpr char DataSourceName[] = "Software Library";
inline constexpr char ConnectionString[] = "DSN=Software Library";
// The SQLite ODBC driver as Debian's odbcinst.ini names it.
inline constexpr char DriverName[] = "SQLite3";
inline constexpr char UserName[] = "Admin";
inline constexpr char FileName[] = "Software Library.mdb";

// Program folder + "/Software Library.mdb", joined without any separator
// handling of its own ("/" being this platform's separator).
QString DatabasePath(const QString& programFolder);

// The library password from the program settings (key Library/Password); never
// written to the data source registration.
QString Password();

} // namespace LibraryLocation
