/*
 * Turns a data source name, a connection text or a file path into the connection text the library
 * is opened with, and keeps the one start-up chose. When setCurrent has stored an address,
 * current() gives it; otherwise, or after clearCurrent, the setting is read again on each call.
 * sqliteFile reads the text back apart to find the file behind it, if there is one.
 */
#include "LibraryAddress.h"

#include "LibraryLocation.h"
#include "ProgramSettings.h"
#include "recordset/ConnectionText.h"
#include "recordset/SqliteDataSource.h"

#include <QDir>
#include <optional>

namespace {

std::optional<LibraryAddress>& chosen()
{
    // A function-local static, so there is one address for the whole program; it stays empty until
    // setCurrent is called.
    static std::optional<LibraryAddress> address;
    return address;
}

// A value with a ';' would end its pair early unless braced.
QString connectionValue(const QString& value)
{
    // For example, "a;b" becomes "{a;b}", while "Team" is left as it is.
    return value.contains(QLatin1Char(';')) ? QLatin1Char('{') + value + QLatin1Char('}') : value;
}

} // namespace

LibraryAddress LibraryAddress::localDefault()
{
    return LibraryAddress(QLatin1String(LibraryLocation::ConnectionString));
}

LibraryAddress LibraryAddress::ofDataSource(const QString& nameOrText)
{
    // A text such as "DSN=Team;UID=x" is taken whole; a bare name such as "Team" becomes
    // "DSN=Team".
    if (nameOrText.contains(QLatin1Char('=')))
        return LibraryAddress(nameOrText);
    return LibraryAddress(QStringLiteral("DSN=") + connectionValue(nameOrText));
}

LibraryAddress LibraryAddress::ofFile(const QString& path)
{
    // A relative path is resolved against the current working folder and then cleaned, so
    // "lib/../x.db" becomes "<working folder>/x.db".
    return LibraryAddress(QStringLiteral("Data Source=")
        + connectionValue(QDir::cleanPath(QDir().absoluteFilePath(path))));
}

LibraryAddress LibraryAddress::fromSettings()
{
    const QString setting
        = ProgramSettings::value(QLatin1String(LibraryLocation::DataSourceSetting)).toString();
    // A setting of blanks only counts as empty and gives the local default.
    return setting.trimmed().isEmpty() ? localDefault() : ofDataSource(setting.trimmed());
}

LibraryAddress LibraryAddress::current()
{
    return chosen() ? *chosen() : fromSettings();
}

void LibraryAddress::setCurrent(const LibraryAddress& address)
{
    chosen() = address;
}

void LibraryAddress::clearCurrent()
{
    chosen().reset();
}

bool LibraryAddress::isLocalDefault() const
{
    return connectionText_ == QLatin1String(LibraryLocation::ConnectionString);
}

QString LibraryAddress::sqliteFile() const
{
    const rec::ConnectionText text(connectionText_);
    // A Driver key is checked first: such a text names no file, even when it also holds DSN.
    if (text.has(QStringLiteral("Driver")))
        return {};
    if (text.has(QStringLiteral("DSN")))
        return rec::sqliteFileOfDataSource(text.value(QStringLiteral("DSN")));
    return text.value(QStringLiteral("Data Source"));
}
