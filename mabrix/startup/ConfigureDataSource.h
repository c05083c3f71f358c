// Registers the per-user data source of the library on first start, unless the
// user's odbc.ini already records a database path (DBQ) for it.
#pragma once

#include <QString>

// The installer's request to add a data source, the only request the program makes.
inline constexpr int ODBC_ADD_DSN = 1;

// Tells the user the outcome by message box; returns nothing, as start-up goes on
// whatever happened.
void ConfigureDataSource(const QString& dataSourceName, const QString& driverName,
    const QString& databasePath, int request);
