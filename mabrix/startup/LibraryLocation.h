// Where the local library lives and how it is reached: the database file in the
// data folder, the per-user data source over it, and the credentials the program
// uses (LibraryAddress names a library elsewhere).
#pragma once

#include <QString>

namespace LibraryLocation {

inline constexpr char DataSourceName[] = "Software Library";
inline constexpr char ConnectionString[] = "DSN=Software Library";
// The SQLite ODBC driver as Debian's odbcinst.ini names it.
inline constexpr char DriverName[] = "SQLite3";
inline constexpr char UserName[] = "Admin";
inline constexpr char FileName[] = "Software Library.mdb";

// Program settings of the library: another data source or connection text to
// open instead of the local one, the login name and the password.
inline constexpr char DataSourceSetting[] = "Library/DataSource";
inline constexpr char UserSetting[] = "Library/User";
inline constexpr char PasswordSetting[] = "Library/Password";

// Folder + "/Software Library.mdb", joined without any separator handling of
// its own ("/" being this platform's separator).
QString DatabasePath(const QString& folder);

// The login name from the program settings, UserName when none is set.
QString User();
// The library password from the program settings; never written to the data
// source registration.
QString Password();

} // namespace LibraryLocation
