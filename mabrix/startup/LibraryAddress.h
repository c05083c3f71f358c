// Where the library is reached: the connection text the program opens. By
// default the per-user data source "Software Library" over the local file; the
// setting Library/DataSource, or a start option, names another data source or
// a whole ODBC connection text (a team's library on a database server), or a
// library file opened directly.
#pragma once

#include <QString>

class LibraryAddress
{
public:
    static LibraryAddress localDefault();
    // A data source name, or a connection text when it holds an '='.
    static LibraryAddress ofDataSource(const QString& nameOrText);
    static LibraryAddress ofFile(const QString& path);
    // The setting Library/DataSource of the program settings; the local default
    // when it is empty.
    static LibraryAddress fromSettings();

    // The address the main window opens: the one start-up chose, else the
    // settings' one.
    static LibraryAddress current();
    static void setCurrent(const LibraryAddress& address);
    static void clearCurrent();

    const QString& connectionText() const { return connectionText_; }
    bool isLocalDefault() const;
    // The SQLite file behind the address (named directly or registered for its
    // data source); empty for a library on a database server.
    QString sqliteFile() const;

private:
    explicit LibraryAddress(const QString& connectionText)
        : connectionText_(connectionText)
    { }

    QString connectionText_;
};
