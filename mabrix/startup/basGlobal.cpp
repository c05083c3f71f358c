#include "basGlobal.h"

#include "ConfigureDataSource.h"
#include "DataFolder.h"
#include "LibraryAddress.h"
#include "LibraryLocation.h"
#include "LibraryOpening.h"
#include "LibrarySchema.h"
#include "ProgramSettings.h"
#include "browser/frmMabrix.h"
#include "dialogs/Dialogs.h"

#include <QCoreApplication>
#include <csignal>

namespace basGlobal {

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString Version()
{
    return QStringLiteral("%1.%2.%3").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

void PrepareProcess()
{
    // A write past the file-size limit then fails with "File too large", which the
    // writer reports, instead of the signal ending the program without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    DataFolder::pointDataSourcesAtHome(QProcessEnvironment::systemEnvironment());
}

void PrepareLibrary()
{
    PrepareProcess();
    dlg::Dialogs::setApplicationTitle(QLatin1String(ApplicationTitle));
    const QString folder
        = DataFolder::choose(ProgramFolder(), QProcessEnvironment::systemEnvironment());
    QString reason;
    if (folder != ProgramFolder() && !DataFolder::prepare(folder, &reason)) {
        dlg::Dialogs::current().message(nullptr,
            { QStringLiteral("The data folder %1 cannot be prepared: %2").arg(folder, reason),
                dlg::Buttons::Ok, dlg::Icon::Critical, {} });
    }
    ProgramSettings::setFilePath(DataFolder::settingsPath(folder));
    const QString settingsProblem = ProgramSettings::fileProblem();
    if (!settingsProblem.isEmpty())
        dlg::Dialogs::current().message(nullptr,
            { settingsProblem + QStringLiteral("\nThe program starts with its default settings."),
                dlg::Buttons::Ok, dlg::Icon::Exclamation, {} });
    // Only the local library is reached through the program's own data source.
    if (LibraryAddress::current().isLocalDefault())
        ConfigureDataSource(QLatin1String(LibraryLocation::DataSourceName),
            QLatin1String(LibraryLocation::DriverName), LibraryLocation::DatabasePath(folder),
            ODBC_ADD_DSN);
}

void Main()
{
    PrepareLibrary();
    // The library is read on a worker thread while the window is built.
    LibraryOpening::readAhead(QLatin1String(LibrarySchema::SelectAllSoftwares));
    auto* window = new frmMabrix;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace basGlobal
