// A disc image of 100,000 files catalogued from the command line into an empty
// library (Mabrix --catalogue IMAGE), next to `bsdtar -tf IMAGE > /dev/null`
// listing the same image, with the image in the page cache for both. Each round
// times bsdtar and then a fresh process cataloguing into a new library, each from
// process start to exit (wall time, and the CPU time of the process and all its
// threads); figures are the median round's. The image is made once with xorriso
// (Rock Ridge and Joliet) from the 100,000-file tree and kept. `--dump
// FOLDER` writes what the first round recorded (image.tsv), for a byte
// comparison between builds; `--also FILE` times another build's Mabrix in the
// same rounds, right after this one's (its rows in image-also.tsv); `--rounds N`
// sets the number of rounds (5).
#include "BenchLibrary.h"
#include "BenchTree.h"
#include "RunTimes.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

// From start to exit; throws when the program fails.
bench::RunTime timed(const QString& program, const QStringList& arguments)
{
    const bench::RunClock clock;
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        throw std::runtime_error(
            program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    return clock.elapsed();
}

QString ensureImage(const QString& tree)
{
    const QString image = tree + QStringLiteral(".iso");
    if (QFile::exists(image))
        return image;
    const QString partial = image + QStringLiteral(".part");
    timed(QStringLiteral("xorriso"),
        { QStringLiteral("-as"), QStringLiteral("mkisofs"), QStringLiteral("-quiet"),
            QStringLiteral("-R"), QStringLiteral("-J"), QStringLiteral("-V"),
            QStringLiteral("BENCH_100K"), QStringLiteral("-o"), partial, tree });
    if (!QFile::rename(partial, image))
        throw std::runtime_error("cannot keep the image");
    return image;
}

void readThrough(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the image");
    while (!in.read(1 << 20).isEmpty()) { }
}

// A build of the program timed in the rounds, with what its first round recorded.
struct Timed
{
    QString label;
    QString program;
    QString dumpFile;
    bench::RunTimes times;
};

void printRow(const Timed& timed, const bench::RunTime& anchor)
{
    const bench::RunTime time = timed.times.median();
    std::printf("  %-40s wall %7.1f ms  CPU %7.1f ms  %5.2fx bsdtar (CPU %5.2fx; target <= 1.2x)\n",
        qPrintable(timed.label), time.wall * 1e3, time.cpu * 1e3,
        bench::ratio(time.wall, anchor.wall), bench::ratio(time.cpu, anchor.cpu));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString dumpFolder;
    QString other;
    int rounds = 5;
    const QStringList arguments = app.arguments();
    for (int i = 1; i + 1 < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--dump"))
            dumpFolder = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--also"))
            other = arguments.at(++i);
        else if (arguments.at(i) == QLatin1String("--rounds"))
            rounds = std::max(1, arguments.at(++i).toInt());
    }
    const auto dumpFile = [&dumpFolder](const char* name) {
        return dumpFolder.isEmpty() ? QString() : dumpFolder + u'/' + QLatin1String(name);
    };
    std::vector<Timed> builds { { QStringLiteral("Mabrix --catalogue IMAGE"),
        QStringLiteral(MABRIX_PROGRAM), dumpFile("image.tsv"), {} } };
    if (!other.isEmpty())
        builds.push_back(
            { QStringLiteral("the same, ") + other, other, dumpFile("image-also.tsv"), {} });
    try {
        const QString tree = BenchTree::ensure(BenchTree::Tree100k);
        if (tree.isEmpty())
            throw std::runtime_error("cannot create the tree");
        const QString image = ensureImage(tree);
        const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
        if (bsdtar.isEmpty())
            throw std::runtime_error("bsdtar (package libarchive-tools) is not installed");
        readThrough(image);
        if (!dumpFolder.isEmpty())
            QDir().mkpath(dumpFolder);

        bench::RunTimes listing;
        for (int round = 0; round < rounds; ++round) {
            listing.add(timed(bsdtar, { QStringLiteral("-tf"), image }));
            for (Timed& build : builds) {
                QTemporaryDir folder;
                const QString library = BenchLibrary::createEmpty(folder.path());
                build.times.add(timed(build.program,
                    { QStringLiteral("--catalogue"), image, QStringLiteral("--library"),
                        library }));
                if (round == 0 && !build.dumpFile.isEmpty()) {
                    rec::Connection connection;
                    connection.Open(QStringLiteral("Data Source=") + library, {}, {});
                    BenchLibrary::dump(connection, build.dumpFile);
                }
            }
        }
        const bench::RunTime anchor = listing.median();
        std::printf("image: %ld files in %ld folders; median of %d rounds\n",
            BenchTree::Tree100k.files(), BenchTree::Tree100k.folders(), rounds);
        std::printf("  %-40s wall %7.1f ms  CPU %7.1f ms\n",
            "bsdtar -tf IMAGE > /dev/null (anchor)", anchor.wall * 1e3, anchor.cpu * 1e3);
        for (const Timed& build : builds)
            printRow(build, anchor);
    } catch (const rec::Error& error) {
        std::fprintf(stderr, "image benchmark failed: %s\n", qPrintable(error.description()));
        return 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "image benchmark failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
