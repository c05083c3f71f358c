#include "SqliteDataSource.h"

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
    UWORD previous = ODBC_BOTH_DSN;
    if (!SQLGetConfigMode(&previous))
        previous = ODBC_BOTH_DSN;
    SQLSetConfigMode(ODBC_BOTH_DSN);
    const QString driver = profileValue(dsn, "Driver", "odbc.ini");
    QString file;
    if (!driver.isEmpty() && isSqlite3OdbcDriver(driver))
        file = profileValue(dsn, "Database", "odbc.ini");
    SQLSetConfigMode(previous);
    return file;
}

} // namespace rec
