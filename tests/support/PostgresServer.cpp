/*
 * Starts and stops the one private PostgreSQL server of a test process. shared() creates it on
 * first call, and start() runs the steps in order. It picks the newest installed server binaries
 * and makes a temporary root folder, handed to the postgres account under root. It then launches a
 * detached watchdog, creates the cluster, and starts the server on a free loopback port with its
 * socket in the root folder. Finally it creates the test role, with a random password, and its
 * database. A gtest global environment calls stopShared() after all tests, and server tools run
 * through runTool(), which throws std::runtime_error on any failure.
 */
#include "PostgresServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace zvtest {

namespace {

// The superuser's system account. initdb refuses to run as root, and CI runs as
// root, so the cluster belongs to this account then.
constexpr const char* serverAccount = "postgres";
// The database role that initdb creates and psql logs in as; it has the same name as the system
// account but is a separate setting.
constexpr const char* superuser = "postgres";

// The exception leaves shared(), which deletes the half-made server before rethrowing.
[[noreturn]] void failStart(const QString& why)
{
    throw std::runtime_error(("private PostgreSQL server: " + why).toStdString());
}

bool runningAsRoot()
{
    return geteuid() == 0;
}

QString newestBinFolder()
{
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    QStringList names = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Sorts by numeric value, highest first, so 16 comes before 9 where a text sort would put 9
    // first. Names that are not numbers count as 0 and go last. The first folder with initdb wins.
    std::sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
    for (const QString& name : names) {
        const QString bin = versions.filePath(name + QStringLiteral("/bin"));
        if (QFile::exists(bin + QStringLiteral("/initdb")))
            return bin;
    }
    return {};
}

// Binding to port 0 lets the kernel pick a free port, read back with getsockname. The socket is
// closed before returning so the server can bind that port. Returns 0 when any step fails.
int freeLoopbackPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return 0;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    ::close(fd);
    return port;
}

// Two hex digits per byte, so randomHex(16) gives 32 characters.
QString randomHex(int bytes)
{
    QByteArray raw(bytes, '\0');
    for (char& byte : raw)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(raw.toHex());
}

class StopServerAtEnd : public ::testing::Environment
{
public:
    void TearDown() override { PostgresServer::stopShared(); }
};

PostgresServer*& sharedServer()
{
    static PostgresServer* server = nullptr;
    return server;
}

// Registering during static initialization makes gtest call TearDown after the last test; gtest
// takes ownership of the environment object.
[[maybe_unused]] const auto* const stopAtEnd
    = ::testing::AddGlobalTestEnvironment(new StopServerAtEnd);

} // namespace

PostgresServer& PostgresServer::shared()
{
    // If start() throws, the object is deleted and its destructor removes what was made. Nothing
    // is stored, so the next call tries again from scratch.
    if (!sharedServer()) {
        auto* server = new PostgresServer;
        try {
            server->start();
        } catch (...) {
            delete server;
            throw;
        }
        sharedServer() = server;
    }
    return *sharedServer();
}

void PostgresServer::stopShared()
{
    // Deleting a null pointer does nothing, so this may be called when no server was started.
    delete sharedServer();
    sharedServer() = nullptr;
}

PostgresServer::~PostgresServer()
{
    stop();
}

QString PostgresServer::tool(const QString& name) const
{
    return binFolder_ + QLatin1Char('/') + name;
}

QString PostgresServer::runTool(
    const QString& toolName, const QStringList& arguments, const QByteArray& input) const
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setWorkingDirectory(root_);
    // In the child, the groups and the gid are changed before the uid, because after setuid the
    // process could no longer change its group. Exit code 126 then shows up as a tool failure.
    if (runningAsRoot()) {
        // Switching the account in the child itself is much quicker than a
        // login helper, which matters as every test process starts a server.
        const passwd* account = ::getpwnam(serverAccount);
        if (!account)
            failStart(QStringLiteral("no postgres account"));
        const uid_t uid = account->pw_uid;
        const gid_t gid = account->pw_gid;
        process.setChildProcessModifier([uid, gid] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
        });
    }
    process.start(tool(toolName), arguments);
    if (!process.waitForStarted(10000))
        failStart(toolName + QStringLiteral(" did not start: ") + process.errorString());
    // Input is given only for psql scripts read with -f -. The write channel is closed in every
    // case, so a tool reading stdin sees end of input.
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    // Each tool gets 60 seconds. On timeout the child is killed and reaped before the exception is
    // thrown.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        failStart(toolName + QStringLiteral(" did not finish"));
    }
    const QString output = QString::fromLocal8Bit(process.readAll());
    // Both a crash and a nonzero exit count as failure, and the merged output becomes the message.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        failStart(toolName + QStringLiteral(" failed: ") + output.trimmed());
    return output;
}

void PostgresServer::start()
{
    binFolder_ = newestBinFolder();
    if (binFolder_.isEmpty())
        failStart(QStringLiteral("no server binaries under /usr/lib/postgresql"));

    // The XXXXXX becomes random characters. The zv-pg- prefix is what the watchdog's name check
    // demands before it deletes anything.
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/zv-pg-XXXXXX"));
    if (!folder.isValid())
        failStart(QStringLiteral("cannot create a temporary folder"));
    // The folder is kept after this local object goes; stop() and the watchdog remove it instead.
    folder.setAutoRemove(false);
    root_ = folder.path();
    // initdb runs as the postgres account under root, so that account must own the folder to
    // create data inside it.
    if (runningAsRoot()) {
        const passwd* account = ::getpwnam(serverAccount);
        if (!account
            || ::chown(QFile::encodeName(root_).constData(), account->pw_uid, account->pw_gid) != 0)
            failStart(QStringLiteral("cannot hand the folder to the postgres account"));
    }
    // Started before any cluster file exists, so a crash at any later step still leaves the
    // watchdog to remove root_.
    startWatchdog();

    createCluster(root_ + QStringLiteral("/data"));
    const QString data = root_ + QStringLiteral("/data");

    port_ = freeLoopbackPort();
    if (port_ == 0)
        failStart(QStringLiteral("no free port on 127.0.0.1"));
    // For example, port 54321 and root /tmp/zv-pg-abc123 give -p 54321 -k /tmp/zv-pg-abc123, which
    // puts the Unix socket in the root folder. fsync and synchronous_commit off trade crash
    // durability for speed.
    const QString options = QStringLiteral("-c listen_addresses=127.0.0.1 -p %1 -k %2 "
                                           "-c fsync=off -c synchronous_commit=off")
                                .arg(port_)
                                .arg(root_);
    // -w makes pg_ctl wait up to 60 seconds (-t) until the server accepts connections, so the
    // server is up once this returns.
    runTool(QStringLiteral("pg_ctl"),
        { QStringLiteral("-D"), data, QStringLiteral("-l"), root_ + QStringLiteral("/server.log"),
            QStringLiteral("-o"), options, QStringLiteral("-w"), QStringLiteral("-t"),
            QStringLiteral("60"), QStringLiteral("start") });
    // Set only after pg_ctl succeeded, so stop() runs pg_ctl stop only for a started server.
    running_ = true;

    // psql reaches the socket through -h root_ as the superuser. initdb set local connections to
    // trust, so no password is needed. ON_ERROR_STOP makes psql exit nonzero at the first failing
    // statement, which runTool turns into an exception.
    password_ = randomHex(16);
    // The password is hex only, so it needs no quoting beyond the literal's quotes.
    runTool(QStringLiteral("psql"),
        { QStringLiteral("-h"), root_, QStringLiteral("-p"), QString::number(port_),
            QStringLiteral("-U"), QLatin1String(superuser), QStringLiteral("-d"),
            QStringLiteral("postgres"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
            QStringLiteral("-q"), QStringLiteral("-f"), QStringLiteral("-") },
        QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2';\n"
                       "CREATE DATABASE %3 OWNER %1 ENCODING 'UTF8';\n")
            .arg(user_, password_, database_)
            .toUtf8());
}

// Unlike runTool, this keeps this process's account and passes no input. waitForFinished also
// returns false when the program never started.
void PostgresServer::runProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        failStart(program + QStringLiteral(" failed: ")
            + QString::fromLocal8Bit(process.readAll()).trimmed());
}

void PostgresServer::createCluster(const QString& data) const
{
    // Every test process starts its own server, and initdb is by far the
    // slowest step, so a fresh cluster is kept in the build folder and copied.
    const QString buildFolder = qEnvironmentVariable("ZORVANT_BINARY_DIR");
    // The version is the name of the folder above bin: /usr/lib/postgresql/16/bin gives 16, so
    // each server version has its own cache.
    const QString version = QFileInfo(binFolder_).dir().dirName();
    const QString cached = buildFolder + QStringLiteral("/postgres-cluster-") + version;
    const QString copy = QStringLiteral("cp");
    // PG_VERSION is checked as the sign of a finished cluster. cp -a keeps modes and, under root,
    // the postgres ownership the server needs.
    if (!buildFolder.isEmpty() && QFile::exists(cached + QStringLiteral("/PG_VERSION"))) {
        runProgram(copy, { QStringLiteral("-a"), cached, data });
        return;
    }
    // Socket logins are trusted, while TCP logins need a password checked with SCRAM, so the test
    // role must give the password it was made with.
    runTool(QStringLiteral("initdb"),
        { QStringLiteral("-D"), data, QStringLiteral("-U"), QLatin1String(superuser),
            QStringLiteral("--auth-local=trust"), QStringLiteral("--auth-host=scram-sha-256"),
            QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--locale=C"),
            QStringLiteral("--no-sync"), QStringLiteral("--no-instructions") });
    // Without ZORVANT_BINARY_DIR nothing is cached, and every run calls initdb.
    if (buildFolder.isEmpty())
        return;
    // Published by renaming a finished copy, so a process running alongside
    // never copies a half-written cluster.
    const QString staging = cached + QStringLiteral(".") + QString::number(::getpid());
    // The staging name carries the process id, so two processes caching at the same time write to
    // different folders.
    runProgram(copy, { QStringLiteral("-a"), data, staging });
    // If another process has already published a non-empty cached folder, the rename fails and
    // this copy is removed.
    if (::rename(QFile::encodeName(staging).constData(), QFile::encodeName(cached).constData())
        != 0)
        QDir(staging).removeRecursively();
}

void PostgresServer::startWatchdog() const
{
    // Runs as this account (root in CI) so that it can watch this process; it
    // waits for the process to go, then makes sure nothing of the cluster stays.
    // SIGQUIT is the server's immediate shutdown. Only a folder of the name
    // this class gives is ever removed.
    const QString script = QStringLiteral(
        "case \"$2\" in */zv-pg-*) ;; *) exit 1;; esac; "
        "while kill -0 \"$1\" 2>/dev/null; do sleep 1; done; "
        "if [ -f \"$2/data/postmaster.pid\" ]; then "
        "kill -QUIT \"$(head -n 1 \"$2/data/postmaster.pid\")\" 2>/dev/null; sleep 1; fi; "
        "rm -rf \"$2\"");
    QProcess watchdog;
    watchdog.setProgram(QStringLiteral("/bin/sh"));
    // In the script, watchdog becomes $0, this process's id $1 and the root folder $2.
    watchdog.setArguments({ QStringLiteral("-c"), script, QStringLiteral("watchdog"),
        QString::number(QCoreApplication::applicationPid()), root_ });
    // Inherited output channels would keep a test runner waiting for the watchdog.
    watchdog.setStandardInputFile(QProcess::nullDevice());
    watchdog.setStandardOutputFile(QProcess::nullDevice());
    watchdog.setStandardErrorFile(QProcess::nullDevice());
    // startDetached leaves the shell running after this process ends, which lets it clean up after
    // a crash.
    if (!watchdog.startDetached())
        failStart(QStringLiteral("cannot start the clean-up watchdog"));
}

void PostgresServer::stop()
{
    // An empty root_ means the server was never started or is already stopped, so the destructor
    // may call this at any time.
    if (root_.isEmpty())
        return;
    if (running_) {
        try {
            // Immediate mode stops without waiting for clients. A failure is swallowed because
            // this also runs from the destructor, which must not throw.
            runTool(QStringLiteral("pg_ctl"),
                { QStringLiteral("-D"), root_ + QStringLiteral("/data"), QStringLiteral("stop"),
                    QStringLiteral("-m"), QStringLiteral("immediate") });
        } catch (const std::exception&) {
            // The watchdog stops it once this process is gone.
        }
        running_ = false;
    }
    // The folder is removed even when pg_ctl stop failed.
    QDir(root_).removeRecursively();
    root_.clear();
}

QString PostgresServer::connectionText(const QString& driverName) const
{
    return QStringLiteral("Driver={%1};Server=%2;Port=%3;Database=%4")
        .arg(driverName, host())
        .arg(port_)
        .arg(database_);
}

void PostgresServer::runAsSuperuser(const QString& sql) const
{
    // Unlike the setup in start(), this connects to the test database rather than to postgres.
    runTool(QStringLiteral("psql"),
        { QStringLiteral("-h"), root_, QStringLiteral("-p"), QString::number(port_),
            QStringLiteral("-U"), QLatin1String(superuser), QStringLiteral("-d"), database_,
            QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-q"),
            QStringLiteral("-f"), QStringLiteral("-") },
        sql.toUtf8());
}

} // namespace zvtest
