#include "CatalogueRig.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int killedExitCode = 37;

// The process dies in the middle of a walk, after some rows were written: the
// library must show neither the title nor any of those rows afterwards.
TEST(InterruptedUpdate, AProcessThatDiesMidScanLeavesNoPartOfTheDisc)
{
    mabrixtest::CatalogueRig rig;
    QStringList entries;
    for (int folder = 0; folder < 5; ++folder) {
        for (int file = 0; file < 20; ++file)
            entries.append(QStringLiteral("F%1/P%2.EXE").arg(folder).arg(file));
    }
    mabrixtest::makeTree(rig.tree, entries);
    rig.insertDisc();

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        rig.log.onFile = [count = 0](const QString&) mutable {
            if (++count == 60)
                _exit(killedExitCode);
        };
        rig.command.run();
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), killedExitCode) << "the walk ended before it was cut short";

    rig.adoSoftwares.connection().Close();
    // The next session (the next start of the program) recovers the library.
    mabrixtest::execute(rig.library, QStringLiteral("SELECT 1"));
    EXPECT_TRUE(mabrixtest::titleRows(rig.library).isEmpty());
    EXPECT_TRUE(mabrixtest::softwareRows(rig.library).isEmpty());
}

} // namespace
