// Finds the system information program that the About box offers to start:
// first the path set in the program's settings, then a program of a fixed name
// in the folder set there, then the well-known system information tools on PATH.
#pragma once

#include <QString>
#include <QStringList>

class SystemInfoLocator
{
public:
    // Settings that name the program directly or the folder it lives in.
    static inline const QString pathSetting = QStringLiteral("SystemInformation/Path");
    static inline const QString folderSetting = QStringLiteral("SystemInformation/Folder");
    // Name the program must have inside the folder of folderSetting.
    static inline const QString programNameInFolder = QStringLiteral("sysinfo");

    // Desktop tools looked for on PATH, most thorough first.
    static const QStringList& wellKnownPrograms();

    // Full path of the program to start; empty when none is available.
    static QString locate();

private:
    static QString fromPathSetting();
    static QString fromFolderSetting();
    static QString fromSearchPath();
};
