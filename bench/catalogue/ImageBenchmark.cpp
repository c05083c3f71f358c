// A disc image of 100,000 files catalogued from the command line into an empty
// library (Mabrix --catalogue IMAGE), next to `bsdtar -tf IMAGE > /dev/null`
// listing the same image, both timed once in the same run from process start to
// exit, with the image in the page cache for both. The image is made once with
// xorriso (Rock Ridge and Joliet) from the 100,000-file tree and kept.
#include "BenchLibrary.h"
#include "BenchTree.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

namespace {

// Seconds from start to exit; throws when the program fails.
double timed(const QString& program, const QStringList& arguments)
{
    QElapsedTimer clock;
    clock.start();
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        throw std::runtime_error(
            program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    return clock.nsecsElapsed() / 1e9;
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    try {
        const QString tree = BenchTree::ensure(BenchTree::Tree100k);
        if (tree.isEmpty())
            throw std::runtime_error("cannot create the tree");
        const QString image = ensureImage(tree);
        const QString bsdtar = QStandardPaths::findExecutable(QStringLiteral("bsdtar"));
        if (bsdtar.isEmpty())
            throw std::runtime_error("bsdtar (package libarchive-tools) is not installed");
        readThrough(image);

        const double listing = timed(bsdtar, { QStringLiteral("-tf"), image });
        QTemporaryDir folder;
        const QString library = BenchLibrary::createEmpty(folder.path());
        const double catalogued = timed(QStringLiteral(MABRIX_PROGRAM),
            { QStringLiteral("--catalogue"), image, QStringLiteral("--library"), library });
        std::printf("image: %ld files in %ld folders\n", BenchTree::Tree100k.files(),
            BenchTree::Tree100k.folders());
        std::printf("  %-40s %8.1f ms\n", "bsdtar -tf IMAGE > /dev/null (anchor)", listing * 1e3);
        std::printf("  %-40s %8.1f ms  %5.2fx bsdtar (target <= 1.2x)\n",
            "Mabrix --catalogue IMAGE", catalogued * 1e3, catalogued / listing);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "image benchmark failed: %s\n", error.what());
        return 1;
    }
    return 0;
}
