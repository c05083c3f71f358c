#include "DirectoryListing.h"

#include "FileName.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <vector>

namespace wdg {

namespace {

enum class EntryKind { Folder, File, Other };

// d_type spares a stat for almost every file; links and file systems that do not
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
    QByteArray bytes;
    quint64 device;
};

bool before(const SortEntry& a, const SortEntry& b)
{
    const int byKey = a.key.compare(b.key);
    if (byKey != 0)
        return byKey < 0;
    return a.bytes < b.bytes;
}

void addEntry(std::vector<SortEntry>& entries, const char* bytes, quint64 device = 0)
{
    QString name = FileName::decode(bytes);
    QString key = name.toCaseFolded();
    entries.push_back({ std::move(key), std::move(name), QByteArray(bytes), device });
}

// The device a sub-folder lives on; a mount point shows the mounted volume's.
// An automounter's trigger is not fired by looking.
quint64 deviceOf(int dirFd, const char* name, quint64 parentDevice)
{
    struct stat self;
    if (fstatat(dirFd, name, &self, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0)
        return parentDevice;
    return quint64(self.st_dev);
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

DirectoryListing DirectoryListing::read(const QByteArray& nativeFolder)
{
    DIR* dir = opendir(nativeFolder.constData());
    if (!dir)
        raiseFor(errno);
    std::vector<SortEntry> folders;
    std::vector<SortEntry> files;
    const int dirFd = dirfd(dir);
    DirectoryListing listing;
    struct stat self;
    if (fstat(dirFd, &self) == 0)
        listing.device = quint64(self.st_dev);
    errno = 0;
    while (const dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            continue;
        switch (kindOf(dirFd, entry)) {
        case EntryKind::Folder:
            addEntry(folders, name, deviceOf(dirFd, name, listing.device));
            break;
        case EntryKind::File:
            addEntry(files, name);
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

    std::sort(folders.begin(), folders.end(), before);
    listing.folders.reserve(qsizetype(folders.size()));
    for (SortEntry& folder : folders)
        listing.folders.append({ std::move(folder.name), std::move(folder.bytes), folder.device });
    std::sort(files.begin(), files.end(), before);
    listing.files.reserve(qsizetype(files.size()));
    for (SortEntry& file : files)
        listing.files.append(std::move(file.name));
    return listing;
}

} // namespace wdg
