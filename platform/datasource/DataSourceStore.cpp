#include "DataSourceStore.h"

#include "OdbcIniText.h"
#include "SettingsFileCheck.h"

#include <cstring>
#include <odbcinst.h>
#include <pwd.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTemporaryFile>

namespace ds {

namespace {

// Why the last registration or removal was refused.
QString& lastErrorText()
{
    static QString text;
    return text;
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

// unixODBC serves values it has read from a cache for up to 20 seconds and
// forgets them all after any write of its own. The user's file is never
// written through unixODBC (its writer cuts lines longer than 999 bytes and
// drops whatever follows a NUL), so the write that clears the cache goes to a
// scratch file of ours.
void forgetCachedValues()
{
    QTemporaryFile scratch(QDir::tempPath() + QStringLiteral("/zv-odbc-cache-XXXXXX"));
    if (scratch.open())
        SQLWritePrivateProfileString(
            "scratch", nullptr, nullptr, QFile::encodeName(scratch.fileName()).constData());
}

// unixODBC keeps a line of its files in a 1000-byte buffer, terminator
// included: longer values are cut when read, so they are refused before any write.
constexpr qsizetype longestLine = 999;

bool hasLineBreakOrNul(const QByteArray& text)
{
    return text.contains('\n') || text.contains('\r') || text.contains('\0');
}

// What unixODBC would read back differently from what was written.
bool storable(const QByteArray& key, const QByteArray& value)
{
    const char* const specials = "[#;";
    return !key.isEmpty() && key == key.trimmed() && !key.contains('=')
        && !std::strchr(specials, key.front()) && !hasLineBreakOrNul(key)
        && value == value.trimmed() && !hasLineBreakOrNul(value)
        && key.size() + 1 + value.size() <= longestLine;
}

bool readUserFile(const QString& path, QByteArray* text)
{
    const QString problem = SettingsFileCheck::problem(path);
    if (!problem.isEmpty())
        return fail(problem);
    QFile file(path);
    if (!file.exists()) {
        text->clear();
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Cannot read \"%1\": %2").arg(path, file.errorString()));
    *text = file.readAll();
    return true;
}

// The whole file is replaced at once: a reader sees the old text or the new,
// never a half-written one. The flush is checked before the commit, which would
// not report it failing (a full disk).
bool writeUserFile(const QString& path, const QByteArray& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.flush()
        || !file.commit())
        return fail(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
    forgetCachedValues();
    return true;
}

} // namespace

QString DataSourceStore::readValue(const QString& dataSource, const QString& key)
{
    if (dataSource.isEmpty() || key.isEmpty() || !userFileProblem().isEmpty())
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
    const QByteArray section = dataSource.toUtf8();
    if (section.isEmpty())
        return fail(QStringLiteral("The data source has no name."));
    if (!SQLValidDSN(section.constData()) || section != section.trimmed()
        || hasLineBreakOrNul(section))
        return fail(
            QStringLiteral("The name \"%1\" cannot be a data source name.").arg(dataSource));
    if (driver.isEmpty())
        return fail(QStringLiteral("The data source \"%1\" names no driver.").arg(dataSource));

    QByteArray lines = '[' + section + "]\n";
    QList<QPair<QString, QString>> entries { { QStringLiteral("Driver"), driver } };
    entries += attributes;
    for (const auto& [key, value] : entries) {
        const QByteArray keyBytes = key.toUtf8();
        const QByteArray valueBytes = value.toUtf8();
        if (!storable(keyBytes, valueBytes))
            return fail(QStringLiteral("The value of %1 cannot be stored in the data source file.")
                            .arg(key));
        lines += keyBytes + '=' + valueBytes + '\n';
    }

    const QString path = userFile();
    QByteArray before;
    if (!readUserFile(path, &before))
        return false;
    OdbcIniText text(before);
    text.replaceSection(section, lines);
    if (!writeUserFile(path, text.text()))
        return false;
    // A source counts as registered only once every value reads back as written
    // through unixODBC, which is how drivers will read it.
    for (const auto& [key, value] : entries) {
        if (readValue(dataSource, key) != value) {
            writeUserFile(path, before);
            return fail(QStringLiteral("The value of %1 cannot be stored in the data source file.")
                            .arg(key));
        }
    }
    return true;
}

bool DataSourceStore::removeDataSource(const QString& dataSource)
{
    lastErrorText().clear();
    if (dataSource.isEmpty())
        return fail(QStringLiteral("The data source has no name."));
    const QString path = userFile();
    QByteArray before;
    if (!readUserFile(path, &before))
        return false;
    OdbcIniText text(before);
    text.removeSection(dataSource.toUtf8());
    return text.text() == before || writeUserFile(path, text.text());
}

QString DataSourceStore::lastError()
{
    return lastErrorText();
}

QString DataSourceStore::userFile()
{
    return QFile::decodeName(userFilePath());
}

QString DataSourceStore::userFileProblem()
{
    return SettingsFileCheck::problem(userFile());
}

} // namespace ds
