// Access to the program's settings file, Mabrix.ini in the data folder
// (beside the executable, or the user's data folder: start-up points the reader
// there). Values the program must not keep in code or in odbc.ini live here. A
// file that is not a regular file of sane size is neither read nor written:
// every value then takes its fallback, as for a missing file.
#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

class ProgramSettings
{
public:
    // The value stored under key ("Group/Name"), or fallback when absent.
    static QVariant value(const QString& key, const QVariant& fallback = {});
    // Stores each value under its key, all at once; false when the settings
    // file is not usable or cannot be written.
    static bool setValues(const QVariantMap& values);
    // Removes every value of the group; false as for setValues.
    static bool removeGroup(const QString& group);

    // The settings file in use: the program folder's Mabrix.ini unless
    // setFilePath chose another one (start-up chooses the data folder's).
    static QString filePath();
    // Points the reader at another file; an empty path restores the default.
    static void setFilePath(const QString& path);

    static QString defaultFilePath();

    // Why the settings file in use is not read; empty when it is (or is missing).
    static QString fileProblem();
};
