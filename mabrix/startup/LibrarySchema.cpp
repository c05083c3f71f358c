/*
 * Builds a new SQLite library file. createStatements gives the statements in the order they must
 * run. createEmptyLibrary opens a file under a temporary name, runs each statement, closes the
 * file and renames it onto the requested path. On any failure it removes the temporary file.
 */
#include "LibrarySchema.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <sqlite3.h>

namespace LibrarySchema {

QStringList createStatements()
{
    // cdTitles comes before Softwares because the cdtitleid column of Softwares references it.
    return {
        QStringLiteral("CREATE TABLE cdTitles ("
                       "CDTitleID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "Title TEXT)"),
        QStringLiteral("CREATE INDEX cdTitlesByTitle ON cdTitles (Title)"),
        QStringLiteral("CREATE TABLE Softwares ("
                       "SoftwareID INTEGER PRIMARY KEY AUTOINCREMENT, "
                       "cdtitleid INTEGER REFERENCES cdTitles (CDTitleID), "
                       "\"software name\" TEXT, "
                       "Path TEXT)"),
    };
}

bool createEmptyLibrary(const QString& path, QString* reason)
{
    // Every failure path goes through fail, which fills reason only when the caller passed one and
    // always yields false.
    auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (QFileInfo::exists(path))
        return fail(QStringLiteral("%1 exists already").arg(path));

    // Built under a temporary name and renamed at the end, so that a failure
    // never leaves a half-made library where the program looks for one.
    const QString partial = path + QStringLiteral(".partial");
    // Any leftover file under the temporary name is removed first, so the statements run on an
    // empty database; creating a table that already exists would fail.
    QFile::remove(partial);
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(
            partial.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so its message is read from
        // that handle before it is closed.
        const QString why = QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
        return fail(why);
    }
    QString error;
    for (const QString& statement : createStatements()) {
        char* message = nullptr;
        // The first failing statement stops the loop; its message is allocated by SQLite, so it is
        // copied and then freed.
        if (sqlite3_exec(db, statement.toUtf8().constData(), nullptr, nullptr, &message)
            != SQLITE_OK) {
            error = QString::fromUtf8(message);
            sqlite3_free(message);
            break;
        }
    }
    sqlite3_close(db);
    // The rename runs only after the handle is closed and only when every statement succeeded;
    // QFile::rename fails if something has appeared at path meanwhile.
    if (error.isEmpty() && !QFile::rename(partial, path))
        error = QStringLiteral("cannot rename %1 to %2").arg(partial, path);
    if (!error.isEmpty()) {
        // Whatever failed, the temporary file goes, so nothing half-made is left behind.
        QFile::remove(partial);
        return fail(error);
    }
    return true;
}

} // namespace LibrarySchema
