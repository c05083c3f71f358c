// Per-user ODBC data sources in the user's odbc.ini: read through unixODBC's
// installer API, as drivers read them, and written here one section at a time,
// the file replaced whole and every other source left byte for byte. unixODBC
// takes that file from ODBCINI when set, otherwise from the account's home;
// ODBCSYSINI points it at driver definitions. A user file that is not a regular
// file of sane size (SettingsFileCheck) is never handed to unixODBC: reads find
// nothing in it and writes are refused.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace ds {

class DataSourceStore
{
public:
    // Value of one key of a user data source; empty when the source or the key
    // is missing (no difference is made, as callers treat both as unregistered).
    static QString readValue(const QString& dataSource, const QString& key);

    // Registers (or rewrites) a user data source for the driver with the given
    // attributes, written in the given order. False when the file cannot hold a
    // name or value as given or cannot be written; lastError() then says why,
    // and the file is as it was.
    static bool registerDataSource(const QString& dataSource, const QString& driver,
        const QList<QPair<QString, QString>>& attributes);

    // Removes the user data source's section, leaving every other line as it was.
    // False with lastError() when the file cannot be read or written.
    static bool removeDataSource(const QString& dataSource);
    static QString lastError();

    // The per-user file unixODBC reads for this process.
    static QString userFile();
    // Why the user file must not be read (empty when it can be, or is missing).
    static QString userFileProblem();
};

} // namespace ds
