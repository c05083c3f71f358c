// Whole-run comparison: cataloguing the benchmark tree through the Update command
// (folder and file lists, matching rule, one transaction, throttled progress)
// against `find TREE -type f` listing the same tree. Prints both times and their
// ratio for the direct SQLite connection and for the ODBC data source.
#include "BenchTree.h"
#include "browser/ScanProgressDialog.h"
#include "catalogue/ListCoupling.h"
#include "catalogue/UpdateCommand.h"
#include "recordset/DataControl.h"
#include "recordset/Error.h"
#include "startup/LibrarySchema.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/StatusBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Every figure printed is the fastest of this many rounds.
constexpr int Rounds = 3;

struct Timing
{
    // Wall time of the run.
    double seconds = 0;
    // Paths listed by find, or library rows after cataloguing.
    long count = 0;
};

Timing timeFind(const QString& tree)
{
    QElapsedTimer clock;
    clock.start();
    QProcess find;
    find.start(QStringLiteral("find"), { tree, QStringLiteral("-type"), QStringLiteral("f") });
    find.waitForFinished(-1);
    const QByteArray listing = find.readAllStandardOutput();
    // find prints one path per line, so the newline count is the file count; the clock also covers
    // process start-up and reading the output.
    return { clock.nsecsElapsed() / 1e9, long(listing.count('\n')) };
}

// The first installed driver path wins; an empty result makes main skip the ODBC pass.
QString sqliteOdbcDriver()
{
    for (const char* candidate : { "/usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so",
             "/usr/lib/aarch64-linux-gnu/odbc/libsqlite3odbc.so",
             "/usr/lib/odbc/libsqlite3odbc.so" }) {
        if (QFile::exists(QLatin1String(candidate)))
            return QLatin1String(candidate);
    }
    return {};
}

// A private unixODBC set-up with one data source over the library; a new source
// name per round, as unixODBC remembers what it read from odbc.ini for a while.
QString registerOdbcSource(const QString& folder, const QString& library, int round)
{
    const QString name = QStringLiteral("Bench Library %1").arg(round);
    QFile drivers(folder + QStringLiteral("/odbcinst.ini"));
    QFile sources(folder + QStringLiteral("/odbc.ini"));
    if (!drivers.open(QIODevice::WriteOnly) || !sources.open(QIODevice::WriteOnly))
        return {};
    drivers.write(("[SQLite3]\nDriver=" + sqliteOdbcDriver() + "\n").toUtf8());
    sources.write(("[" + name + "]\nDriver=SQLite3\nDatabase=" + library + "\n").toUtf8());
    // These variables point unixODBC at this folder's odbcinst.ini and at the odbc.ini written
    // here, so the machine's own configuration is not consulted. They stay set for the rest of the
    // process.
    qputenv("ODBCSYSINI", QFile::encodeName(folder));
    qputenv("ODBCINI", QFile::encodeName(sources.fileName()));
    // "DSN=name" is the ODBC connection text that selects a configured data source.
    return QStringLiteral("DSN=") + name;
}

Timing timeCatalogue(const QString& tree, bool throughOdbc, int round)
{
    // Each round uses a new temporary folder and an empty library, so every run catalogues into an
    // empty library; the folder is deleted on return.
    QTemporaryDir folder;
    const QString library = folder.filePath(QStringLiteral("Software Library.mdb"));
    QString reason;
    if (!LibrarySchema::createEmptyLibrary(library, &reason)) {
        std::fprintf(stderr, "cannot create the library: %s\n", qPrintable(reason));
        return {};
    }
    rec::DataControl adoSoftwares;
    adoSoftwares.setConnectionString(throughOdbc ? registerOdbcSource(folder.path(), library, round)
                                                 : QStringLiteral("Data Source=") + library);
    adoSoftwares.setRecordSource(QLatin1String(LibrarySchema::SelectAllSoftwares));
    // The recordset is opened before the clock starts, so connecting is not timed.
    adoSoftwares.Refresh();

    QLineEdit txtVolume;
    wdg::DriveList Drive1;
    wdg::FolderList drDirs;
    wdg::FileList flFiles;
    wdg::StatusBar StBar;
    // Created before the drive list is filled, so it is already in place when the drive is set
    // below.
    ListCoupling coupling(nullptr, Drive1, drDirs, flFiles, txtVolume);
    UpdateCommand command(
        { nullptr, txtVolume, Drive1, drDirs, flFiles, StBar, adoSoftwares },
        [&StBar] { return std::make_unique<ScanProgressDialog>(nullptr, StBar); }, [] {});
    // The benchmark tree is the single drive offered to the command.
    Drive1.setDrives({ wdg::DriveInfo::fromRoot(tree, QStringLiteral("BENCH")) });

    QElapsedTimer clock;
    // Only command.run() is timed, not the widget and library set-up above.
    clock.start();
    command.run();
    const double seconds = clock.nsecsElapsed() / 1e9;
    // A run that ends with any status other than the completed text is reported, but its time and
    // row count are still returned.
    if (StBar.panelText(1) != UpdateCommand::completedText())
        std::fprintf(stderr, "the update did not complete: %s\n", qPrintable(StBar.panelText(1)));
    return { seconds, adoSoftwares.recordset().RecordCount() };
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform lets the widgets be created without a display, unless a platform is
    // already chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const QString tree = QStringLiteral(BENCH_TREE_DIR);
    const long files = BenchTree::ensure(tree);
    if (files < 0) {
        std::fprintf(stderr, "cannot create the tree at %s\n", qPrintable(tree));
        return 1;
    }
    std::printf("tree: %s, %ld files in %d folders\n", qPrintable(tree), files,
        BenchTree::TopFolders * (BenchTree::SubFoldersEach + 1));

    Timing find;
    // Starting at 1e9 seconds makes the first round always replace it, and afterwards only faster
    // rounds do.
    find.seconds = 1e9;
    for (int round = 0; round < Rounds; ++round) {
        const Timing one = timeFind(tree);
        if (one.seconds < find.seconds)
            find = one;
    }
    std::printf("find -type f:            %8.3f s  (%ld files)\n", find.seconds, find.count);

    // The direct SQLite file is timed first, then the ODBC data source.
    for (const bool throughOdbc : { false, true }) {
        if (throughOdbc && sqliteOdbcDriver().isEmpty()) {
            std::printf("ODBC: the SQLite ODBC driver is not installed; skipped\n");
            continue;
        }
        Timing best;
        best.seconds = 1e9;
        try {
            for (int round = 0; round < Rounds; ++round) {
                const Timing one = timeCatalogue(tree, throughOdbc, round);
                if (one.seconds < best.seconds)
                    best = one;
            }
        } catch (const rec::Error& error) {
            std::fprintf(stderr, "catalogue failed: %s\n", qPrintable(error.description()));
            return 1;
        }
        // The ratio divides the best catalogue time by the best find time: 1.8 s against 1.2 s
        // prints 1.50x.
        std::printf("catalogue (%s): %8.3f s  (%ld rows)  ratio %.2fx (target <= 2x)\n",
            throughOdbc ? "ODBC DSN   " : "SQLite file", best.seconds, best.count,
            best.seconds / find.seconds);
    }
    return 0;
}
