#include "DataFolder.h"

#include "LibraryLocation.h"
#include "LibrarySchema.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The program's resources live in its static library, which registers them
// only when asked.
static void loadProgramResources()
{
    Q_INIT_RESOURCE(mabrix);
}

namespace DataFolder {

namespace {

// The settings a new data folder starts with, built into the program.
const char DefaultSettings[] = ":/mabrix/Mabrix.ini";

bool holdsWritableLibrary(const QString& folder)
{
    const QFileInfo library(LibraryLocation::DatabasePath(folder));
    // SQLite writes its journal beside the library, so the folder must be
    // writable too.
    return library.isFile() && library.isWritable() && QFileInfo(folder).isWritable();
}

bool writeDefaultSettings(const QString& path, QString* reason)
{
    loadProgramResources();
    // Written under a temporary name and renamed at the end, so that a failure
    // never leaves a cut-off settings file where the program looks for one.
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    // It holds the library password: readable by its owner only.
    if (QFile::copy(QLatin1String(DefaultSettings), partial)
        && QFile::setPermissions(partial, QFile::ReadOwner | QFile::WriteOwner)
        && QFile::rename(partial, path))
        return true;
    QFile::remove(partial);
    *reason = QStringLiteral("cannot write %1").arg(path);
    return false;
}

} // namespace

QString userFolder(const QProcessEnvironment& environment)
{
    QString base = environment.value(QStringLiteral("XDG_DATA_HOME"));
    if (!QDir::isAbsolutePath(base))
        base = environment.value(QStringLiteral("HOME")) + QStringLiteral("/.local/share");
    return QDir::cleanPath(base + QStringLiteral("/Mabrix"));
}

QString choose(const QString& programFolder, const QProcessEnvironment& environment)
{
    return holdsWritableLibrary(programFolder) ? programFolder : userFolder(environment);
}

void pointDataSourcesAtHome(const QProcessEnvironment& environment)
{
    const QString home = environment.value(QStringLiteral("HOME"));
    if (environment.contains(QStringLiteral("ODBCINI")) || !QDir::isAbsolutePath(home))
        return;
    qputenv("ODBCINI", QFile::encodeName(QDir::cleanPath(home + QStringLiteral("/.odbc.ini"))));
}

QString settingsPath(const QString& folder)
{
    return folder + QStringLiteral("/Mabrix.ini");
}

bool prepare(const QString& folder, QString* reason)
{
    if (!QDir().mkpath(folder)) {
        *reason = QStringLiteral("cannot make the folder %1").arg(folder);
        return false;
    }
    const QString library = LibraryLocation::DatabasePath(folder);
    if (!QFileInfo::exists(library) && !LibrarySchema::createEmptyLibrary(library, reason))
        return false;
    const QString settings = settingsPath(folder);
    return QFileInfo::exists(settings) || writeDefaultSettings(settings, reason);
}

} // namespace DataFolder
