// The folder that holds the library file and the settings file Mabrix.ini: the
// program folder when it holds a library it can write (as a build folder does),
// else the user's data folder, $XDG_DATA_HOME/Mabrix (~/.local/share/Mabrix
// when XDG_DATA_HOME is unset), as for an installed program in /usr/bin.
#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace DataFolder {

// The folder to use; the environment gives XDG_DATA_HOME and HOME.
QString choose(const QString& programFolder, const QProcessEnvironment& environment);

// $XDG_DATA_HOME/Mabrix; a relative XDG_DATA_HOME is ignored, as the XDG base
// directory rules ask.
QString userFolder(const QProcessEnvironment& environment);

// Makes the folder and gives it an empty library and the default settings, each
// only when absent: a library or settings file already there is never touched.
// False with the reason when something cannot be made.
bool prepare(const QString& folder, QString* reason);

// Points unixODBC's per-user data source file (ODBCINI) into the home the data
// folder follows, HOME, unless ODBCINI is set already. Left alone, unixODBC takes
// the home of the password database, which differs from HOME for service
// accounts and in some containers: the data source would then be registered in
// one file and looked up in another. Must run before the first ODBC call.
void pointDataSourcesAtHome(const QProcessEnvironment& environment);

// The settings file of a data folder.
QString settingsPath(const QString& folder);

} // namespace DataFolder
