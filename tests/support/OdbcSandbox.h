// A private unixODBC configuration for tests: driver definitions and a per-user
// data source file in temporary folders, selected through ODBCSYSINI and ODBCINI
// while the object lives, so no test reads or writes a real home. unixODBC reads
// ODBCSYSINI once per process, so the driver folder is one for the whole process
// and only the per-user file is new for each sandbox.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <optional>

namespace zvtest {

class OdbcSandbox
{
public:
    static constexpr const char* sqliteDriver = "SQLite3";
    static constexpr const char* postgresDriver = "PostgreSQL Unicode";

    OdbcSandbox();
    ~OdbcSandbox();
    OdbcSandbox(const OdbcSandbox&) = delete;
    OdbcSandbox& operator=(const OdbcSandbox&) = delete;

    // False when the folder could not be made or a driver library is missing;
    // error() says which.
    bool isValid() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    QString folder() const { return folder_.path(); }
    // Absolute path of a file inside the sandbox folder.
    QString filePath(const QString& name) const { return folder_.filePath(name); }
    // The per-user data source file unixODBC uses while the sandbox lives (as if
    // in a home of its own), and the system-wide one beside the driver list,
    // emptied for each sandbox.
    QString userDataSourceFile() const { return filePath(QStringLiteral("home/.odbc.ini")); }
    QString systemDataSourceFile() const;

    // Appends a per-user data source for the SQLite driver over a database file,
    // written straight into the file so tests of the installer calls do not
    // depend on those calls.
    void addSqliteDataSource(const QString& name, const QString& databaseFile);

    // Full path of a driver library, found where Debian's packages put it.
    static QString driverLibrary(const QString& fileName);

private:
    void setVariable(const char* name, const QByteArray& value);

    QTemporaryDir folder_;
    QString error_;
    struct SavedVariable
    {
        const char* name;
        std::optional<QByteArray> value;
    };
    QList<SavedVariable> saved_;
};

} // namespace zvtest
