// A private PostgreSQL server for one test program: a fresh cluster in a
// temporary folder, listening on 127.0.0.1 at a free port (and a socket in that
// folder only), with one database and one password login made at start. It is
// started on first use and stopped and removed when the program's tests end; a
// watchdog removes it should the program die first.
#pragma once

#include <QString>
#include <QStringList>

namespace zvtest {

class PostgresServer
{
public:
    // The running server, started on the first call. Throws std::runtime_error
    // with the reason when the server cannot be started.
    static PostgresServer& shared();
    // Stops and removes the shared server if one was started.
    static void stopShared();

    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    QString host() const { return QStringLiteral("127.0.0.1"); }
    int port() const { return port_; }
    const QString& database() const { return database_; }
    const QString& user() const { return user_; }
    const QString& password() const { return password_; }

    // ODBC connection text for the Unicode driver, without the credentials.
    QString connectionText(const QString& driverName = QStringLiteral("PostgreSQL Unicode")) const;

    // Runs SQL as the cluster's superuser in the test database (stdin of psql,
    // so nothing appears on a command line). Throws std::runtime_error on failure.
    void runAsSuperuser(const QString& sql) const;

private:
    PostgresServer() = default;
    void start();
    void stop();
    void startWatchdog() const;
    // Runs a server tool as the server's account; throws std::runtime_error
    // with its output when it fails.
    QString runTool(
        const QString& tool, const QStringList& arguments, const QByteArray& input = {}) const;
    // Runs any program as this process's account.
    static void runProgram(const QString& program, const QStringList& arguments);
    // A new cluster in data: a copy of the one cached in the build folder when
    // there is one, else made by initdb (and then cached).
    void createCluster(const QString& data) const;
    QString tool(const QString& name) const;

    QString binFolder_;
    QString root_;
    int port_ = 0;
    QString database_ = QStringLiteral("zv_tests");
    QString user_ = QStringLiteral("zv_tester");
    QString password_;
    bool running_ = false;
};

} // namespace zvtest
