#include "SqliteDataSource.h"

#include "datasource/DataSourceStore.h"

#include <QFileInfo>
#include <odbcinst.h>

namespace rec {

namespace {

QString profileValue(const QString& section, const char* key, const char* file)
{
    char buffer[1024] = {};
    const int length = SQLGetPrivateProfileString(
        section.toUtf8().constData(), key, "", buffer, int(sizeof buffer), file);
    return length > 0 ? QString::fromUtf8(buffer, length) : QString();
}

// The driver entry of a data source is either a driver's name from
// odbcinst.ini or the path of its library.
bool isSqlite3OdbcDriver(const QString& driver)
{
    QString library = driver;
    if (!driver.contains(QLatin1Char('/')))
        library = profileValue(driver, "Driver", "odbcinst.ini");
    return QFileInfo(library).fileName().startsWith(QLatin1String("libsqlite3odbc"));
}

} // namespace

QString sqliteFileOfDataSource(const QString& dsn)
{
    if (dsn.isEmpty())
        return {};
    const QString driver = ds::DataSourceStore::readValue(dsn, QStringLiteral("Driver"));
    if (driver.isEmpty() || !isSqlite3OdbcDriver(driver))
        return {};
    return ds::DataSourceStore::readValue(dsn, QStringLiteral("Database"));
}

} // namespace rec
