#include "ConfigureDataSource.h"

#include "LibraryLocation.h"
#include "datasource/DataSourceStore.h"
#include "dialogs/Dialogs.h"

#include <QFileInfo>

namespace {

// A plain listing of the path: hidden files are not found, folders are not files.
bool databaseFileExists(const QString& path)
{
    const QFileInfo file(path);
    return file.isFile() && !file.isHidden();
}

void tell(const QString& text, dlg::Icon icon)
{
    dlg::Dialogs::current().message(nullptr, { text, dlg::Buttons::Ok, icon, {} });
}

} // namespace

void ConfigureDataSource(const QString& dataSourceName, const QString& driverName,
    const QString& databasePath, int request)
{
    if (!ds::DataSourceStore::readValue(dataSourceName, QStringLiteral("DBQ")).isEmpty())
        return;

    if (!databaseFileExists(databasePath)) {
        tell(QStringLiteral("Database file doesn't exist!"), dlg::Icon::Critical);
        return;
    }

    // DBQ is what later starts look for; the SQLite driver opens the file named by
    // Database. The password stays in the program settings, out of odbc.ini.
    const QList<QPair<QString, QString>> attributes = {
        { QStringLiteral("DBQ"), databasePath },
        { QStringLiteral("Database"), databasePath },
        { QStringLiteral("UID"), QLatin1String(LibraryLocation::UserName) },
    };
    const bool registered = request == ODBC_ADD_DSN
        && ds::DataSourceStore::registerDataSource(dataSourceName, driverName, attributes);
    if (registered) {
        tell(QStringLiteral("DSN created Successfully"), dlg::Icon::None);
        return;
    }
    // The fixed text first, then the cause where the store gave one.
    const QString cause = ds::DataSourceStore::lastError();
    tell(QStringLiteral("DSN Failed") + (cause.isEmpty() ? QString() : u'\n' + cause),
        dlg::Icon::None);
}
