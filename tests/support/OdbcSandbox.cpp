/*
 * Sets up a private unixODBC configuration for each sandbox. One temporary folder per process
 * holds the driver list naming the SQLite and PostgreSQL driver libraries. Each sandbox gets its
 * own folder with an empty per-user data source file, and the constructor also empties the system
 * data source file beside the driver list. The constructor then points ODBCSYSINI and ODBCINI at
 * these files and clears ODBCINSTINI, recording every earlier value so the destructor can put them
 * back. Any failure stops setup before a variable is touched and leaves the reason in error_.
 */
#include "OdbcSandbox.h"

#include <QDir>
#include <QFile>

namespace zvtest {

namespace {

// Appends rather than overwrites, so data sources added one after another all stay in the file;
// returns false when the file cannot be opened or the write fails.
bool appendText(const QString& path, const QString& text)
{
    QFile file(path);
    if (!file.open(QIODevice::Append | QIODevice::Text))
        return false;
    return file.write(text.toUtf8()) >= 0;
}

// Creates the file, or cuts an existing one to zero length; the file is closed when the QFile goes
// out of scope.
bool emptyFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

// The driver definitions, written once per process. Empty when they cannot
// be written; the reason then is in driverFolderError().
QString& driverFolderError()
{
    static QString error;
    return error;
}

const QTemporaryDir& driverFolder()
{
    // This initializer runs once, on the first call. Every failure path still returns the folder,
    // so later calls get the same folder and the same reason in driverFolderError().
    static const QTemporaryDir folder = [] {
        QTemporaryDir made;
        if (!made.isValid()) {
            driverFolderError()
                = QStringLiteral("cannot create a temporary folder: ") + made.errorString();
            return made;
        }
        const QString sqlite = OdbcSandbox::driverLibrary(QStringLiteral("libsqlite3odbc.so"));
        const QString postgres = OdbcSandbox::driverLibrary(QStringLiteral("psqlodbcw.so"));
        // Both libraries must be found. A missing one leaves the folder valid but sets the error,
        // so the constructor checks the error as well as isValid().
        if (sqlite.isEmpty() || postgres.isEmpty()) {
            driverFolderError() = QStringLiteral(
                "ODBC driver libraries not found (libsqliteodbc, odbc-postgresql)");
            return made;
        }
        // With both libraries found, this gives a [SQLite3] section and a [PostgreSQL Unicode]
        // section, each with a Driver= line holding the library path.
        const QString drivers = QStringLiteral("[%1]\nDriver=%2\n\n[%3]\nDriver=%4\n")
                                    .arg(QLatin1String(OdbcSandbox::sqliteDriver), sqlite,
                                        QLatin1String(OdbcSandbox::postgresDriver), postgres);
        if (!appendText(made.filePath(QStringLiteral("odbcinst.ini")), drivers))
            driverFolderError() = QStringLiteral("cannot write the driver definitions");
        return made;
    }();
    return folder;
}

} // namespace

// The file sits in the shared driver folder, so each new sandbox empties it again in its
// constructor.
QString OdbcSandbox::systemDataSourceFile() const
{
    return driverFolder().filePath(QStringLiteral("odbc.ini"));
}

QString OdbcSandbox::driverLibrary(const QString& fileName)
{
    // Multiarch folders differ between machines; the first existing one wins.
    const QDir lib(QStringLiteral("/usr/lib"));
    // Folders are tried in the order entryList returns them. The plain /usr/lib/odbc path is tried
    // only after none of them holds the file.
    const QStringList archFolders = lib.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& arch : archFolders) {
        const QString candidate = lib.filePath(arch + QStringLiteral("/odbc/") + fileName);
        if (QFile::exists(candidate))
            return candidate;
    }
    const QString plain = lib.filePath(QStringLiteral("odbc/") + fileName);
    // Empty when neither place has the file, which driverFolder() reports as a missing library.
    return QFile::exists(plain) ? plain : QString();
}

OdbcSandbox::OdbcSandbox()
{
    if (!folder_.isValid()) {
        error_ = QStringLiteral("cannot create a temporary folder: ") + folder_.errorString();
        return;
    }
    const QTemporaryDir& drivers = driverFolder();
    if (!drivers.isValid() || !driverFolderError().isEmpty()) {
        error_ = driverFolderError();
        return;
    }
    // home must exist before the per-user file inside it can be created.
    if (!QDir(folder()).mkpath(QStringLiteral("home")) || !emptyFile(userDataSourceFile())
        || !emptyFile(systemDataSourceFile())) {
        error_ = QStringLiteral("cannot write the data source files in ") + folder();
        return;
    }
    // Reached only once every file exists; each call records the earlier value for the destructor.
    setVariable("ODBCSYSINI", QFile::encodeName(drivers.path()));
    setVariable("ODBCINI", QFile::encodeName(userDataSourceFile()));
    // A file name of its own would lead unixODBC away from the private driver list.
    setVariable("ODBCINSTINI", {});
}

OdbcSandbox::~OdbcSandbox()
{
    // Values are restored in reverse order, so a name set twice ends at the value it had before
    // the sandbox.
    for (auto it = saved_.crbegin(); it != saved_.crend(); ++it) {
        if (it->value)
            qputenv(it->name, *it->value);
        else
            qunsetenv(it->name);
    }
}

void OdbcSandbox::setVariable(const char* name, const QByteArray& value)
{
    std::optional<QByteArray> previous;
    if (qEnvironmentVariableIsSet(name))
        previous = qgetenv(name);
    saved_.append({ name, previous });
    // An empty value removes the variable instead of setting it to empty text; the ODBCINSTINI
    // call depends on this.
    if (value.isEmpty())
        qunsetenv(name);
    else
        qputenv(name, value);
}

void OdbcSandbox::addSqliteDataSource(const QString& name, const QString& databaseFile)
{
    // The leading newline keeps the new section apart from earlier text. A failed write is ignored
    // here.
    appendText(userDataSourceFile(),
        QStringLiteral("\n[%1]\nDriver=%2\nDatabase=%3\n")
            .arg(name, QLatin1String(sqliteDriver), databaseFile));
}

} // namespace zvtest
