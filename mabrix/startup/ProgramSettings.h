// Read-only access to the program's settings file, Mabrix.ini in the data folder
// (beside the executable, or the user's data folder: start-up points the reader
// there). Values the program must not keep in code or in odbc.ini live here.
#pragma once

#include <QString>
#include <QVariant>

class ProgramSettings
{
public:
    // The value stored under key ("Group/Name"), or fallback when absent.
    static QVariant value(const QString& key, const QVariant& fallback = {});

    // The settings file in use: the program folder's Mabrix.ini unless
    // setFilePath chose another one (start-up chooses the data folder's).
    static QString filePath();
    // Points the reader at another file; an empty path restores the default.
    static void setFilePath(const QString& path);

    static QString defaultFilePath();
};
