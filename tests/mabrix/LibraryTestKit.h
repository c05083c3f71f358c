// Helpers shared by the program's test folders: folder trees to catalogue, fresh
// library files, and a look into a library that bypasses the record-access layer.
#pragma once

#include "startup/LibrarySchema.h"
#include "startup/ProgramSettings.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <ostream>

// Readable failure output for the Qt values the tests compare.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    if (!value.isValid())
        *out << "NULL";
    else
        *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}

namespace mabrixtest {

// Creates entries below root: "A/B/" makes folders, "A/F.EXE" a file (and its folders).
inline void makeTree(const QString& root, const QStringList& entries)
{
    for (const QString& entry : entries) {
        const QString path = root + u'/' + entry;
        if (entry.endsWith(u'/')) {
            ASSERT_TRUE(QDir().mkpath(path)) << qPrintable(path);
            continue;
        }
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    }
}

inline QString makeLibrary(const QString& folder)
{
    const QString path = folder + QStringLiteral("/Software Library.mdb");
    QString reason;
    EXPECT_TRUE(LibrarySchema::createEmptyLibrary(path, &reason)) << qPrintable(reason);
    return path;
}

// Runs statements on a library file with SQLite itself.
inline void execute(const QString& library, const QString& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(library.toUtf8().constData(), &db), SQLITE_OK);
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    const QString error = message ? QString::fromUtf8(message) : QString();
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << qPrintable(error);
}

// Every row of a query as variants (NULL as an invalid variant), in result order.
inline QList<QVariantList> rows(const QString& library, const QString& sql)
{
    QList<QVariantList> result;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(library.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << qPrintable(library);
        sqlite3_close(db);
        return result;
    }
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(db);
        sqlite3_close(db);
        return result;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QVariantList row;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            switch (sqlite3_column_type(statement, column)) {
            case SQLITE_NULL:
                row.append(QVariant());
                break;
            case SQLITE_INTEGER:
                row.append(qint64(sqlite3_column_int64(statement, column)));
                break;
            default:
                row.append(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, column))));
            }
        }
        result.append(row);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

// Damage that reading the rows never meets: the root page of an index of the
// paths, made for the purpose, is filled with rubbish. SQLite's own check finds it.
inline void spoilAnIndexTheRowsDoNotUse(const QString& library)
{
    execute(library, QStringLiteral("CREATE INDEX SoftwaresByPath ON Softwares (Path)"));
    const qint64 page = rows(library,
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'SoftwaresByPath'"))
                            .value(0)
                            .value(0)
                            .toLongLong();
    const qint64 pageSize
        = rows(library, QStringLiteral("PRAGMA page_size")).value(0).value(0).toLongLong();
    ASSERT_GT(page, 1);
    QFile file(library);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.seek((page - 1) * pageSize));
    ASSERT_EQ(file.write(QByteArray(pageSize, '\x5a')), pageSize);
}

// (cdtitleid, software name, Path) of every Softwares row, in insertion order.
inline QList<QVariantList> softwareRows(const QString& library)
{
    return rows(library,
        QStringLiteral("SELECT cdtitleid, \"software name\", Path FROM Softwares "
                       "ORDER BY SoftwareID"));
}

inline QList<QVariantList> titleRows(const QString& library)
{
    return rows(
        library, QStringLiteral("SELECT CDTitleID, Title FROM cdTitles ORDER BY CDTitleID"));
}

// A settings file of the program's shape, used instead of the one beside the program.
class SettingsFile
{
public:
    SettingsFile()
    {
        const QString path = dir_.filePath(QStringLiteral("Mabrix.ini"));
        {
            QSettings settings(path, QSettings::IniFormat);
            settings.setValue(QStringLiteral("Library/Password"), QStringLiteral("mopelu"));
        }
        ProgramSettings::setFilePath(path);
    }
    ~SettingsFile() { ProgramSettings::setFilePath({}); }

private:
    QTemporaryDir dir_;
};

} // namespace mabrixtest
