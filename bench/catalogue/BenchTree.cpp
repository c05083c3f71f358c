#include "BenchTree.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace BenchTree {

namespace {

const char* const endings[FilesPerFolder]
    = { ".EXE", ".txt", ".DOC", ".dll", ".Com", ".bat", ".ini", ".NO", ".cab", ".hlp" };

bool fillFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        return false;
    for (int file = 0; file < FilesPerFolder; ++file) {
        const QByteArray path
            = QFile::encodeName(folder + QStringLiteral("/file%1").arg(file) + endings[file]);
        const int fd = ::open(path.constData(), O_CREAT | O_WRONLY, 0644);
        if (fd < 0)
            return false;
        ::close(fd);
    }
    return true;
}

} // namespace

long ensure(const QString& root)
{
    const long files = long(TopFolders) * (SubFoldersEach + 1) * FilesPerFolder;
    const QString marker = root + QStringLiteral(".complete");
    if (QFile::exists(marker))
        return files;
    QDir(root).removeRecursively();
    for (int top = 0; top < TopFolders; ++top) {
        const QString topFolder = root + QStringLiteral("/Top%1").arg(top, 3, 10, QLatin1Char('0'));
        if (!fillFolder(topFolder))
            return -1;
        for (int sub = 0; sub < SubFoldersEach; ++sub) {
            if (!fillFolder(topFolder + QStringLiteral("/sub%1").arg(sub, 2, 10, QLatin1Char('0'))))
                return -1;
        }
    }
    QFile done(marker);
    return done.open(QIODevice::WriteOnly) ? files : -1;
}

} // namespace BenchTree
