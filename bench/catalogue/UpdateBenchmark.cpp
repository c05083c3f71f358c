// One 10,000-file disc Updated into libraries of 0, 1,000,000 and 5,000,000 rows,
// from pressing Update until the grid has painted the result: a disc should cost
// what the disc holds, whatever the library already holds. Each figure is printed
// next to the empty library's and to `updatedb -l 0` on the same disc, all from
// the same run. `--quick` leaves out the 5,000,000-row library; `--dump FOLDER`
// writes what the runs recorded, for a byte comparison between builds.
#include "BenchLibrary.h"
#include "BenchTree.h"
#include "UpdateRun.h"
#include "recordset/Error.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr int Rounds = 3;

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    const qsizetype dumpAt = arguments.indexOf(QStringLiteral("--dump"));
    const QString dumpFolder
        = dumpAt > 0 && dumpAt + 1 < arguments.size() ? arguments.at(dumpAt + 1) : QString();
    if (!dumpFolder.isEmpty())
        QDir().mkpath(dumpFolder);

    try {
        const QString disc = BenchTree::ensure(BenchTree::Disc10k);
        if (disc.isEmpty())
            throw std::runtime_error("cannot create the disc");
        std::printf("disc: %ld files in %ld folders\n", BenchTree::Disc10k.files(),
            BenchTree::Disc10k.folders());
        const double updatedb = BenchLibrary::updatedbSeconds(disc, Rounds);
        if (updatedb > 0)
            std::printf("  %-34s %8.1f ms\n", "updatedb -l 0 on the disc (anchor)", updatedb * 1e3);
        else
            std::printf("  updatedb (package plocate) is not installed: no anchor\n");

        double intoEmpty = -1;
        for (const long rows : { 0L, 1000000L, 5000000L }) {
            if (quick && rows > 1000000L)
                continue;
            QTemporaryDir folder;
            const QString library = rows == 0 ? BenchLibrary::createEmpty(folder.path())
                                              : BenchLibrary::copyOfLarge(rows, folder.path());
            UpdateRun run(QStringLiteral("Data Source=") + library);
            double best = -1;
            for (int round = 0; round < Rounds; ++round) {
                const double seconds
                    = run.catalogue(disc, QStringLiteral("BENCH %1").arg(round + 1));
                if (best < 0 || seconds < best)
                    best = seconds;
            }
            if (rows == 0)
                intoEmpty = best;
            std::printf("  Update into %7ld rows: %8.1f ms  %5.2fx into empty (target <= 1.3x)"
                        "  %5.2fx updatedb  (%ld rows after)\n",
                rows, best * 1e3, best / intoEmpty, updatedb > 0 ? best / updatedb : 0.0,
                run.rows());
            if (!dumpFolder.isEmpty()) {
                rec::Connection connection;
                connection.Open(QStringLiteral("Data Source=") + library);
                BenchLibrary::dump(
                    connection, QStringLiteral("%1/update-%2.tsv").arg(dumpFolder).arg(rows));
            }
        }
    } catch (const rec::Error& error) {
        std::fprintf(stderr, "update failed: %s\n", qPrintable(error.description()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "update failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
