#include "DirectoryListing.h"

#include "DirectorySortName.h"
#include "FileName.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace wdg {

namespace {

enum class EntryKind { Folder, File, Other };

// d_type spares a stat for almost every file; links and file systems that do not
// fill d_type need one.
EntryKind kindOf(int dirFd, const dirent64* entry)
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

// A name as read, with its bytes in the read buffer, until the listing is sorted.
struct SortEntry
{
    DirectorySortName order;
    QString name;
    bool isFolder;
    quint64 device; // for a folder

    bool operator<(const SortEntry& other) const { return order < other.order; }
};

void addEntry(std::vector<SortEntry>& entries, const char* bytes, bool isFolder, quint64 device)
{
    const QByteArrayView view(bytes, qsizetype(std::strlen(bytes)));
    QString name = FileName::decode(QByteArray::fromRawData(view.data(), view.size()));
    entries.push_back({ DirectorySortName(view, name), std::move(name), isFolder, device });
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

// The folder's entries as the kernel hands them out. Batches are read one after
// the other into the same buffer while it has room, and kept until the listing
// is sorted, since the entries point into them.
class EntryBuffers
{
public:
    // Reads the next batch; false at the end of the folder.
    bool readMore(int dirFd)
    {
        if (buffers_.empty() || BufferBytes - used_ < sizeof(dirent64)) {
            buffers_.push_back(std::make_unique_for_overwrite<char[]>(BufferBytes));
            used_ = 0;
        }
        batch_ = buffers_.back().get() + used_;
        const ssize_t read = getdents64(dirFd, batch_, BufferBytes - used_);
        if (read < 0)
            DirectoryListing::raiseFor(errno);
        batchBytes_ = size_t(read);
        used_ += batchBytes_;
        return read > 0;
    }

    size_t entriesInBatch() const
    {
        size_t count = 0;
        for (size_t at = 0; at < batchBytes_; ++count)
            at += reinterpret_cast<const dirent64*>(batch_ + at)->d_reclen;
        return count;
    }

    template <typename Visit> void forEachInBatch(const Visit& visit) const
    {
        for (size_t at = 0; at < batchBytes_;) {
            const auto* entry = reinterpret_cast<const dirent64*>(batch_ + at);
            if (entry->d_ino != 0) // a removed entry some file systems leave in place
                visit(entry);
            at += entry->d_reclen;
        }
    }

private:
    // Room for hundreds of names: most folders are read in one batch.
    static constexpr size_t BufferBytes = 32 * 1024;
    std::vector<std::unique_ptr<char[]>> buffers_;
    size_t used_ = 0;
    char* batch_ = nullptr;
    size_t batchBytes_ = 0;
};

} // namespace

void DirectoryListing::raiseFor(int error)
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

DirectoryListing DirectoryListing::read(const QByteArray& nativeFolder, struct stat* opened)
{
    const int dirFd
        = open(nativeFolder.constData(), O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        raiseFor(errno);
    const auto closeFolder = qScopeGuard([dirFd] { close(dirFd); });
    struct stat self;
    if (fstat(dirFd, &self) != 0)
        raiseFor(errno);
    if (opened)
        *opened = self;
    return readOpened(dirFd, quint64(self.st_dev));
}

DirectoryListing DirectoryListing::readOpened(int dirFd, quint64 device)
{
    DirectoryListing listing;
    listing.device = device;
    std::vector<SortEntry> entries;
    EntryBuffers buffers;
    while (buffers.readMore(dirFd)) {
        entries.reserve(entries.size() + buffers.entriesInBatch());
        buffers.forEachInBatch([&](const dirent64* entry) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                return;
            switch (kindOf(dirFd, entry)) {
            case EntryKind::Folder:
                addEntry(entries, name, true, deviceOf(dirFd, name, listing.device));
                break;
            case EntryKind::File:
                addEntry(entries, name, false, 0);
                break;
            case EntryKind::Other:
                break;
            }
        });
    }

    const auto firstFile = std::partition(
        entries.begin(), entries.end(), [](const SortEntry& entry) { return entry.isFolder; });
    std::sort(entries.begin(), firstFile);
    std::sort(firstFile, entries.end());
    listing.folders.reserve(firstFile - entries.begin());
    for (auto folder = entries.begin(); folder != firstFile; ++folder)
        listing.folders.append(
            { std::move(folder->name), folder->order.bytes().toByteArray(), folder->device });
    listing.files.reserve(entries.end() - firstFile);
    for (auto file = firstFile; file != entries.end(); ++file)
        listing.files.append(std::move(file->name));
    return listing;
}

} // namespace wdg
