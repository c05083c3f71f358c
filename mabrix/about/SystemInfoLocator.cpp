/*
 * Looks for the system information program in three places, each tried only when the one before
 * gives an empty path. The order is the path setting, then a file named programNameInFolder inside
 * the folder setting, then the well-known tools on the search path in list order. No check is made
 * that the first source's path exists.
 */
#include "SystemInfoLocator.h"

#include "startup/ProgramSettings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

const QStringList& SystemInfoLocator::wellKnownPrograms()
{
    static const QStringList programs {
        QStringLiteral("hardinfo2"),
        QStringLiteral("hardinfo"),
        QStringLiteral("kinfocenter"),
        QStringLiteral("gnome-system-monitor"),
        QStringLiteral("mate-system-monitor"),
        QStringLiteral("xfce4-taskmanager"),
    };
    return programs;
}

QString SystemInfoLocator::locate()
{
    QString path = fromPathSetting();
    if (path.isEmpty())
        path = fromFolderSetting();
    if (path.isEmpty())
        path = fromSearchPath();
    return path;
}

// A path set explicitly is taken as it stands: if it is wrong, starting it fails
// and the user hears about it then.
QString SystemInfoLocator::fromPathSetting()
{
    return ProgramSettings::value(pathSetting).toString();
}

QString SystemInfoLocator::fromFolderSetting()
{
    const QString folder = ProgramSettings::value(folderSetting).toString();
    if (folder.isEmpty())
        return {};
    const QFileInfo program(QDir(folder).filePath(programNameInFolder));
    // Only an existing regular file counts; a folder set without the program falls through to the
    // search path.
    return program.isFile() ? program.absoluteFilePath() : QString();
}

QString SystemInfoLocator::fromSearchPath()
{
    for (const QString& name : wellKnownPrograms()) {
        // The first name found wins, so the list order sets the preference.
        const QString path = QStandardPaths::findExecutable(name);
        if (!path.isEmpty())
            return path;
    }
    return {};
}
