#include "basGlobal.h"

#include "ConfigureDataSource.h"
#include "LibraryLocation.h"
#include "browser/frmMabrix.h"
#include "dialogs/Dialogs.h"

#include <QCoreApplication>

namespace basGlobal {

QString ProgramFolder()
{
    return QCoreApplication::applicationDirPath();
}

void Main()
{
    dlg::Dialogs::setApplicationTitle(QLatin1String(ApplicationTitle));
    ConfigureDataSource(QLatin1String(LibraryLocation::DataSourceName),
        QLatin1String(LibraryLocation::DriverName), LibraryLocation::DatabasePath(ProgramFolder()),
        ODBC_ADD_DSN);

    auto* window = new frmMabrix;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

} // namespace basGlobal
