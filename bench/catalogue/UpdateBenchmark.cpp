// One 10,000-file disc Updated into libraries of 0, 1,000,000 and 5,000,000 rows,
// from pressing Update until the grid has painted the result: a disc should cost
// what the disc holds, whatever the library already holds. What a user waits for
// is the first Update after opening the library, so every round opens a fresh copy
// of each library and times its first Update; a round goes through the libraries
// and `updatedb -l 0` on the same disc in turn, so that a busy machine slows each
// alike. Printed: the median round's wall and CPU time of each, as ratios to the
// empty library's and to updatedb's from the same run. `--quick` leaves out the
// 5,000,000-row library, `--rounds N` sets the rounds (5), `--dump FOLDER` writes
// what the first round recorded, for a byte comparison between builds, and next
// to it what the grid then showed, which must be alike.
#include "BenchLibrary.h"
#include "BenchTree.h"
#include "RunTimes.h"
#include "UpdateRun.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

constexpr int DefaultRounds = 5;
constexpr double Target = 1.1;

// Opens a fresh copy of the library of that many rows (a new empty one for 0) and
// times the first Update of the disc into it; dumps the library afterwards when
// given a file.
bench::RunTime firstUpdate(long rows, const QString& disc, const QString& dumpFile)
{
    QTemporaryDir folder;
    const QString connectionText = QStringLiteral("Data Source=")
        + (rows == 0 ? BenchLibrary::createEmpty(folder.path())
                     : BenchLibrary::copyOfLarge(rows, folder.path()));
    bench::RunTime time;
    {
        UpdateRun run(connectionText);
        time = run.catalogue(disc, QStringLiteral("BENCH"));
        if (!dumpFile.isEmpty())
            run.dumpShown(
                QString(dumpFile).replace(QLatin1String(".tsv"), QLatin1String("-shown.tsv")));
    }
    if (!dumpFile.isEmpty()) {
        rec::Connection connection;
        connection.Open(connectionText);
        BenchLibrary::dump(connection, dumpFile);
    }
    return time;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool quick = arguments.contains(QStringLiteral("--quick"));
    auto optionValue = [&arguments](const char* name) {
        const qsizetype at = arguments.indexOf(QLatin1String(name));
        return at > 0 && at + 1 < arguments.size() ? arguments.at(at + 1) : QString();
    };
    const QString dumpFolder = optionValue("--dump");
    const int askedRounds = optionValue("--rounds").toInt();
    const int rounds = askedRounds > 0 ? askedRounds : DefaultRounds;
    if (!dumpFolder.isEmpty())
        QDir().mkpath(dumpFolder);

    try {
        const QString disc = BenchTree::ensure(BenchTree::Disc10k);
        if (disc.isEmpty())
            throw std::runtime_error("cannot create the disc");
        std::printf("disc: %ld files in %ld folders; median of %d rounds, each the first "
                    "Update after opening a fresh copy\n",
            BenchTree::Disc10k.files(), BenchTree::Disc10k.folders(), rounds);

        std::vector<long> sizes { 0L, 1000000L };
        if (!quick)
            sizes.push_back(5000000L);
        std::vector<bench::RunTimes> updates(sizes.size());
        bench::RunTimes updatedb;
        for (int round = 0; round < rounds; ++round) {
            if (const std::optional<bench::RunTime> anchor = BenchLibrary::updatedbTime(disc))
                updatedb.add(*anchor);
            for (size_t i = 0; i < sizes.size(); ++i) {
                const QString dumpFile = round == 0 && !dumpFolder.isEmpty()
                    ? QStringLiteral("%1/update-%2.tsv").arg(dumpFolder).arg(sizes[i])
                    : QString();
                updates[i].add(firstUpdate(sizes[i], disc, dumpFile));
            }
        }

        const bench::RunTime indexer = updatedb.median();
        if (updatedb.empty())
            std::printf("  updatedb (package plocate) is not installed: no anchor\n");
        else
            std::printf("  %-30s wall %8.1f ms  CPU %8.1f ms\n", "updatedb -l 0 (anchor)",
                indexer.wall * 1e3, indexer.cpu * 1e3);
        const bench::RunTime empty = updates.front().median();
        for (size_t i = 0; i < sizes.size(); ++i) {
            const bench::RunTime update = updates[i].median();
            std::printf("  first Update into %7ld rows: wall %8.1f ms  CPU %8.1f ms  "
                        "%5.2fx into empty (CPU %5.2fx, target <= %.1fx)  %5.2fx updatedb\n",
                sizes[i], update.wall * 1e3, update.cpu * 1e3,
                bench::ratio(update.wall, empty.wall), bench::ratio(update.cpu, empty.cpu), Target,
                bench::ratio(update.wall, indexer.wall));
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
