/*
 * Generates benchmark folder trees on disk: each top folder and each of its sub-folders gets the
 * same number of empty files, named in order with endings cycled from a fixed list. A ".complete"
 * marker, written only after every folder is filled, lets later calls reuse the tree. Without the
 * marker, whatever is at the root is deleted and the tree is rebuilt.
 */
#include "BenchTree.h"

#include "BenchData.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace BenchTree {

namespace {

const char* const endings[]
    = { ".EXE", ".txt", ".DOC", ".dll", ".Com", ".bat", ".ini", ".NO", ".cab", ".hlp" };
// A file's ending is endings[n % 10], so file13 gets .dll.
constexpr int EndingCount = int(sizeof(endings) / sizeof(endings[0]));

bool fillFolder(const QString& folder, int files)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int file = 0; file < files; ++file) {
        const QByteArray path = QFile::encodeName(
            folder + QStringLiteral("/file%1").arg(file) + endings[file % EndingCount]);
        // Files are only created and left empty; one that already exists is opened without
        // truncation.
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

} // namespace

QString dataFolder()
{
    return bench::dataFile(QStringLiteral("catalogue"));
}

QString ensure(const Shape& shape)
{
    const QString root = dataFolder() + QLatin1Char('/') + QLatin1String(shape.name);
    const QString marker = root + QStringLiteral(".complete");
    if (QFile::exists(marker))
        return root;
    QDir(root).removeRecursively();
    for (int top = 0; top < shape.topFolders; ++top) {
        // Zero-padded names, such as Top007 and sub05.
        const QString topFolder = root + QStringLiteral("/Top%1").arg(top, 3, 10, QLatin1Char('0'));
        if (!fillFolder(topFolder, shape.filesPerFolder))
            return {};
        for (int sub = 0; sub < shape.subFoldersEach; ++sub) {
            if (!fillFolder(topFolder + QStringLiteral("/sub%1").arg(sub, 2, 10, QLatin1Char('0')),
                    shape.filesPerFolder))
                return {};
        }
    }
    QFile done(marker);
    // If the marker cannot be written, the result is empty and the tree counts as not made.
    return done.open(QIODevice::WriteOnly) ? root : QString();
}

} // namespace BenchTree
