#include "DataSourceStore.h"

#include <odbcinst.h>
#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <QStringList>

namespace ds {

namespace {

// unixODBC's installer keeps its errors only until the next installer call, so
// the text is captured at the moment of failure.
QString& lastErrorText()
{
    static QString text;
    return text;
}

QString installerErrors()
{
    QStringList messages;
    for (WORD index = 1; index <= 8; ++index) {
        DWORD code = 0;
        char message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        WORD length = 0;
        const RETCODE rc = SQLInstallerError(index, &code, message, sizeof message, &length);
        if (rc != SQL_SUCCESS && rc != SQL_SUCCESS_WITH_INFO)
            break;
        messages << QString::fromUtf8(message);
    }
    return messages.isEmpty() ? QStringLiteral("The ODBC installer refused the request.")
                              : messages.join(QLatin1Char('\n'));
}

bool fail(const QString& reason)
{
    lastErrorText() = reason;
    return false;
}

// Every call works on the per-user file only: a system-wide source of the same
// name must stay invisible. The previous mode is put back afterwards, for other
// users of the installer and for scopes nested in one another.
class UserModeScope
{
public:
    UserModeScope()
    {
        if (!SQLGetConfigMode(&previous_))
            previous_ = ODBC_BOTH_DSN;
        SQLSetConfigMode(ODBC_USER_DSN);
    }
    ~UserModeScope() { SQLSetConfigMode(previous_); }
    UserModeScope(const UserModeScope&) = delete;
    UserModeScope& operator=(const UserModeScope&) = delete;

private:
    UWORD previous_ = ODBC_BOTH_DSN;
};

constexpr const char* userFile = "odbc.ini";

// The per-user file as unixODBC finds it: ODBCINI, else .odbc.ini in the
// account's home (from the password database, not $HOME). Reads name it in
// full because unixODBC caches values for 20 seconds under the file name it was
// given: under the bare "odbc.ini" a value read from one user file would be
// served for another after ODBCINI changed.
QByteArray userFilePath()
{
    const QByteArray fromEnvironment = qgetenv("ODBCINI");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    const passwd* account = ::getpwuid(::getuid());
    const QByteArray home = account && account->pw_dir ? QByteArray(account->pw_dir) : QByteArray();
    return home + "/.odbc.ini";
}

// Removing a section leaves unixODBC's read cache as it was, and only a write
// clears that cache; writing the section away (a null key) is such a write.
void forgetSection(const QByteArray& section)
{
    SQLWritePrivateProfileString(section.constData(), nullptr, nullptr, userFile);
}

// unixODBC keeps a line of its files in a 1000-byte buffer, terminator
// included: longer values are cut when read and overrun its buffers when
// written, so they are refused before any write.
constexpr qsizetype longestLine = 999;

} // namespace

QString DataSourceStore::readValue(const QString& dataSource, const QString& key)
{
    if (dataSource.isEmpty() || key.isEmpty())
        return {};
    const UserModeScope mode;
    // unixODBC reads no line longer than 1000 bytes, so this buffer holds any
    // value it can return.
    char buffer[1024] = {};
    const int length = SQLGetPrivateProfileString(dataSource.toUtf8().constData(),
        key.toUtf8().constData(), "", buffer, int(sizeof buffer), userFilePath().constData());
    return length > 0 ? QString::fromUtf8(buffer, length) : QString();
}

bool DataSourceStore::registerDataSource(const QString& dataSource, const QString& driver,
    const QList<QPair<QString, QString>>& attributes)
{
    lastErrorText().clear();
    if (dataSource.isEmpty())
        return fail(QStringLiteral("The data source has no name."));
    if (driver.isEmpty())
        return fail(QStringLiteral("The data source \"%1\" names no driver.").arg(dataSource));
    for (const auto& [key, value] : attributes) {
        if (key.toUtf8().size() + 1 + value.toUtf8().size() > longestLine)
            return fail(
                QStringLiteral("The value of %1 is too long for the data source file.").arg(key));
    }
    const UserModeScope mode;
    const QByteArray section = dataSource.toUtf8();
    if (!SQLWriteDSNToIni(section.constData(), driver.toUtf8().constData()))
        return fail(installerErrors());
    // A source is registered whole or not at all: a half-written one would
    // look registered to the next reader.
    const auto undo = [&section](const QString& reason) {
        SQLRemoveDSNFromIni(section.constData());
        forgetSection(section);
        return fail(reason);
    };
    for (const auto& [key, value] : attributes) {
        if (!SQLWritePrivateProfileString(section.constData(), key.toUtf8().constData(),
                value.toUtf8().constData(), userFile))
            return undo(installerErrors());
    }
    // The file does not give back every value as written (blanks around it
    // are dropped, for one), so a registration counts only once every value
    // reads back unchanged.
    for (const auto& [key, value] : attributes) {
        if (readValue(dataSource, key) != value)
            return undo(QStringLiteral("The value of %1 cannot be stored in the data source file.")
                            .arg(key));
    }
    return true;
}

bool DataSourceStore::removeDataSource(const QString& dataSource)
{
    lastErrorText().clear();
    if (dataSource.isEmpty())
        return fail(QStringLiteral("The data source has no name."));
    const UserModeScope mode;
    const QByteArray section = dataSource.toUtf8();
    if (!SQLRemoveDSNFromIni(section.constData()))
        return fail(installerErrors());
    forgetSection(section);
    return true;
}

QString DataSourceStore::lastError()
{
    return lastErrorText();
}

} // namespace ds
