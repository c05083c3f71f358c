// An open folder, for walking a tree without going through path names: each
// sub-folder is opened relative to its parent's handle and never through a
// symbolic link, so a folder swapped for a link after it was listed is not
// followed, and folders deeper than the longest path the system accepts are
// reached all the same. The handle says which volume and which mount it lies on.
#pragma once

#include <QByteArray>

namespace wdg {

struct DirectoryListing;

class FolderHandle
{
public:
    // Opens a folder by its path (the start of a walk). Raises rec::Error
    // PathNotFound or DeviceUnavailable, as DirectoryListing::read does.
    static FolderHandle open(const QByteArray& nativeFolder);

    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    ~FolderHandle();

    // The sub-folder `name` (one name, no separator), not followed if it is a
    // link. Raises rec::Error like open().
    FolderHandle openChild(const QByteArray& name) const;

    // The folder's entries; read once per handle, as reading moves it to the end.
    DirectoryListing list() const;

    quint64 device() const { return device_; }
    // The kernel's id of the mount the folder was reached through: a bind mount
    // of a folder of the same volume has the same device but its own mount id.
    // 0 where the kernel does not say.
    quint64 mountId() const { return mountId_; }

private:
    explicit FolderHandle(int descriptor);

    int descriptor_ = -1;
    quint64 device_ = 0;
    quint64 mountId_ = 0;
};

} // namespace wdg
