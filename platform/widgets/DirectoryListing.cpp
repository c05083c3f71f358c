#include "DirectoryListing.h"

#include "WidgetError.h"
#include "recordset/Error.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace wdg {

namespace {

enum class EntryKind { Folder, File, Other };

// d_type spares a stat for almost every entry; links and file systems that do not
// fill d_type need one.
EntryKind kindOf(int dirFd, const dirent* entry)
{
    switch (entry->d_type) {
    case DT_DIR:
        return EntryKind::Folder;
    case DT_REG:
        return EntryKind::File;
    case DT_LNK: {
        struct stat target;
        // Links to folders are not walked (loops); links to files are files.
        if (fstatat(dirFd, entry->d_name, &target, 0) == 0 && S_ISREG(target.st_mode))
            return EntryKind::File;
        return EntryKind::Other;
    }
    case DT_UNKNOWN: {
        struct stat self;
        if (fstatat(dirFd, entry->d_name, &self, AT_SYMLINK_NOFOLLOW) != 0)
            return EntryKind::Other;
        if (S_ISDIR(self.st_mode))
            return EntryKind::Folder;
        if (S_ISREG(self.st_mode))
            return EntryKind::File;
        struct stat target;
        if (S_ISLNK(self.st_mode) && fstatat(dirFd, entry->d_name, &target, 0) == 0
            && S_ISREG(target.st_mode))
            return EntryKind::File;
        return EntryKind::Other;
    }
    default:
        return EntryKind::Other;
    }
}

struct SortEntry
{
    QString key;
    QString name;
};

bool before(const SortEntry& a, const SortEntry& b)
{
    const int byKey = a.key.compare(b.key);
    if (byKey != 0)
        return byKey < 0;
    return QFile::encodeName(a.name) < QFile::encodeName(b.name);
}

void sortEntries(std::vector<SortEntry>& entries, QStringList& into)
{
    std::sort(entries.begin(), entries.end(), before);
    into.reserve(qsizetype(entries.size()));
    for (SortEntry& entry : entries)
        into.append(std::move(entry.name));
}

void addEntry(std::vector<SortEntry>& entries, QString name)
{
    QString key = name.toCaseFolded();
    entries.push_back({ std::move(key), std::move(name) });
}

[[noreturn]] void raiseFor(int error)
{
    switch (error) {
    case EIO:
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        throw rec::Error(WidgetError::DeviceUnavailable, QStringLiteral("Device unavailable"));
    default:
        throw rec::Error(WidgetError::PathNotFound, QStringLiteral("Path not found"));
    }
}

} // namespace

DirectoryListing DirectoryListing::read(const QString& folder)
{
    DIR* dir = opendir(QFile::encodeName(folder).constData());
    if (!dir)
        raiseFor(errno);
    std::vector<SortEntry> folders;
    std::vector<SortEntry> files;
    const int dirFd = dirfd(dir);
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        switch (kindOf(dirFd, entry)) {
        case EntryKind::Folder:
            addEntry(folders, QFile::decodeName(name));
            break;
        case EntryKind::File:
            addEntry(files, QFile::decodeName(name));
            break;
        case EntryKind::Other:
            break;
        }
        errno = 0;
    }
    const int readError = errno;
    closedir(dir);
    if (readError != 0)
        raiseFor(readError);

    DirectoryListing listing;
    sortEntries(folders, listing.folders);
    sortEntries(files, listing.files);
    return listing;
}

} // namespace wdg
