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

    // What the program records for itself (never the user's settings, whose
    // comments and layout a rewrite would lose) lives in a file of its own
    // beside the settings file. The value under key there, or fallback.
    static QVariant stateValue(const QString& key, const QVariant& fallback = {});
    // Stores each value under its key, all at once; false when the state file
    // is not usable or cannot be written.
    static bool setStateValues(const QVariantMap& values);
    // Removes every value of the group; false as for setStateValues.
    static bool removeStateGroup(const QString& group);

    // The settings file in use: the program folder's Mabrix.ini unless
    // setFilePath chose another one (start-up chooses the data folder's).
    static QString filePath();
    // Points the reader at another file; an empty path restores the default.
    static void setFilePath(const QString& path);
    // The state file, Mabrix.state.ini in the settings file's folder.
    static QString stateFilePath();

    static QString defaultFilePath();

    // Why the settings file in use is not read; empty when it is (or is missing).
    static QString fileProblem();
};
