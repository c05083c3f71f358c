// Mabrix --catalogue run as a user runs it from a shell, with an empty
// environment (no display, no locale, no home).
#include "../LibraryTestKit.h"
#include "ImageMaker.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace mabrixtest;

namespace {

struct ProgramRun
{
    int exitCode;
    QString errors;
};

// Starts the program named by MABRIX_PROGRAM in folder, so relative paths such as "a.iso" resolve
// there. It waits up to 120,000 ms. A timeout or crash is only an EXPECT failure, so the exit code
// and standard error are still returned. Standard output is dropped.
ProgramRun runMabrix(const QStringList& arguments, const QString& folder)
{
    QProcess mabrix;
    // Only the sanitizers' settings of a checking build go along.
    QProcessEnvironment bare;
    // Only these two variables are copied when set. Everything else, PATH and HOME included, is
    // absent in the child.
    for (const char* setting : { "ASAN_OPTIONS", "UBSAN_OPTIONS" }) {
        if (qEnvironmentVariableIsSet(setting))
            bare.insert(QLatin1String(setting), qEnvironmentVariable(setting));
    }
    // The environment and working directory must be set before start() for the child to get them.
    mabrix.setProcessEnvironment(bare);
    mabrix.setWorkingDirectory(folder);
    mabrix.start(QStringLiteral(MABRIX_PROGRAM), arguments);
    EXPECT_TRUE(mabrix.waitForFinished(120000));
    EXPECT_EQ(mabrix.exitStatus(), QProcess::NormalExit);
    return { mabrix.exitCode(), QString::fromUtf8(mabrix.readAllStandardError()) };
}

// All three runs write to one library, so their order matters. The third run refuses a.iso only
// because the first run recorded "Disc A".
TEST(CommandLineCatalogue, RecordsEachPathAndTellsWhatWasRefusedOrFailed)
{
    QTemporaryDir folder;
    const QString library = makeLibrary(folder.path());
    const QString tree = folder.filePath(QStringLiteral("tree"));
    makeTree(tree,
        { QStringLiteral("SETUP.EXE"), QStringLiteral("docs/read.txt"),
            QStringLiteral("docs/pic.png") });
    makeImage(ImageKind::RockRidgeJoliet, tree, QStringLiteral("Disc A"),
        folder.filePath(QStringLiteral("a.iso")));
    makeImage(ImageKind::UdfBridge, tree, QStringLiteral("Disc B"),
        folder.filePath(QStringLiteral("b.iso")));
    const QStringList onLibrary { QStringLiteral("--library"), library };

    // Two images and a folder that has no label of its own.
    ProgramRun run = runMabrix(QStringList { QStringLiteral("--catalogue"), QStringLiteral("a.iso"),
                                   QStringLiteral("b.iso"), QStringLiteral("tree") }
            + onLibrary,
        folder.path());
    // Exit code 1 means at least one path was refused or failed, even though the other paths were
    // recorded. "disc 2 of 3" counts every path given, and the tree holds 3 files.
    EXPECT_EQ(run.exitCode, 1) << qPrintable(run.errors);
    EXPECT_TRUE(run.errors.contains(QLatin1String("disc 2 of 3: 3 files\n")))
        << qPrintable(run.errors);
    EXPECT_TRUE(run.errors.contains(QLatin1String("Recorded 2, refused 1, failed 0.\n"
                                                  "Refused tree: the disc has no label")))
        << qPrintable(run.errors);

    // The folder under a title of its own.
    run = runMabrix(QStringList { QStringLiteral("--catalogue"), QStringLiteral("tree"),
                        QStringLiteral("--title"), QStringLiteral("Folder") }
            + onLibrary,
        folder.path());
    // A folder with no label is accepted when --title gives it a name. Exit code 0 means every
    // path was recorded.
    EXPECT_EQ(run.exitCode, 0) << qPrintable(run.errors);

    // A title taken already and a missing file: the others go on.
    run = runMabrix(QStringList { QStringLiteral("--catalogue"), QStringLiteral("a.iso"),
                        QStringLiteral("gone.iso") }
            + onLibrary,
        folder.path());
    // The refusal of a.iso and the failure of gone.iso are reported separately and in the order
    // the paths were given.
    EXPECT_EQ(run.exitCode, 1) << qPrintable(run.errors);
    EXPECT_TRUE(run.errors.contains(
        QLatin1String("Recorded 0, refused 1, failed 1.\n"
                      "Refused a.iso: the title \"Disc A\" is in the library already\n"
                      "Failed gone.iso: there is no such file or folder\n")))
        << qPrintable(run.errors);

    // Three titles remain: two from the first run, one from the second and none from the third.
    // They are expected in the order they were recorded, and column 1 holds the title.
    const QList<QVariantList> titles = titleRows(library);
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[0][1], QStringLiteral("Disc A"));
    EXPECT_EQ(titles[1][1], QStringLiteral("Disc B"));
    EXPECT_EQ(titles[2][1], QStringLiteral("Folder"));
    // Counts software rows across the whole library after all three runs.
    EXPECT_EQ(softwareRows(library).size(), 6);
}

// The folder is empty, so a.iso and b.iso do not exist. Exit code 2 rather than 1 shows the
// command's mistake is caught before any path is read.
TEST(CommandLineCatalogue, AMistakeInTheCommandIsAUsageError)
{
    QTemporaryDir folder;
    const struct
    {
        QStringList arguments;
        const char* errorHas;
    } cases[] = {
        { { QStringLiteral("--catalogue") }, "Give the folders or disc images" },
        { { QStringLiteral("--catalogue"), QStringLiteral("a.iso"), QStringLiteral("b.iso"),
              QStringLiteral("--title"), QStringLiteral("X") },
            "--title names the disc of a single path" },
        { { QStringLiteral("--title"), QStringLiteral("X") }, "--title goes with --catalogue" },
        { { QStringLiteral("--catalogue"), QStringLiteral("a.iso"), QStringLiteral("--title") },
            "Missing value after '--title'" },
    };
    for (const auto& c : cases) {
        const ProgramRun run = runMabrix(c.arguments, folder.path());
        // On failure, the arguments are joined with spaces to name the case.
        EXPECT_EQ(run.exitCode, 2) << qPrintable(c.arguments.join(u' '));
        EXPECT_TRUE(run.errors.contains(QLatin1String(c.errorHas))) << qPrintable(run.errors);
    }
}

} // namespace
