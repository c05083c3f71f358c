// What the process is set up with before the program starts.
#include "startup/basGlobal.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Under a file-size limit, a write past it must fail with "File too large" for
// the writer to report, not end the process by the signal the kernel sends.
TEST(PrepareProcess, AWritePastTheFileSizeLimitFailsInsteadOfEndingTheProgram)
{
    QTemporaryDir folder;
    const QByteArray path = QFile::encodeName(folder.filePath(QStringLiteral("export.csv")));
    const QByteArray odbcIni = qgetenv("ODBCINI");
    const bool hadOdbcIni = qEnvironmentVariableIsSet("ODBCINI");
    const auto normalSignal = std::signal(SIGXFSZ, SIG_DFL);
    basGlobal::PrepareProcess();
    // The child inherits what was set up and only makes system calls, as a
    // child of a process with threads must.
    const pid_t child = fork();
    if (child == 0) {
        const rlimit tight { 16, 16 };
        setrlimit(RLIMIT_FSIZE, &tight);
        const int fd = open(path.constData(), O_WRONLY | O_CREAT, 0600);
        const char bytes[64] = {};
        const ssize_t first = write(fd, bytes, 16);
        const bool refused = write(fd, bytes, sizeof bytes) < 0 && errno == EFBIG;
        _exit(first == 16 && refused ? 0 : 1);
    }
    std::signal(SIGXFSZ, normalSignal);
    if (hadOdbcIni)
        qputenv("ODBCINI", odbcIni);
    else
        qunsetenv("ODBCINI");
    ASSERT_GE(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
