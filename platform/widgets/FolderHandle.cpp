/*
 * Owns a folder descriptor opened read-only and close-on-exec. open() starts from a path, and
 * openChild() opens one name relative to this handle without following links. Both pass through
 * the private constructor, which raises via DirectoryListing::raiseFor on failure and records the
 * device and mount id from statx.
 */
#include "FolderHandle.h"

#include "DirectoryListing.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace wdg {

namespace {

constexpr int FolderFlags = O_RDONLY | O_NONBLOCK | O_DIRECTORY | O_CLOEXEC;

} // namespace

FolderHandle FolderHandle::open(const QByteArray& nativeFolder)
{
    return FolderHandle(::open(nativeFolder.constData(), FolderFlags));
}

FolderHandle FolderHandle::openChild(const QByteArray& name) const
{
    return FolderHandle(openat(descriptor_, name.constData(), FolderFlags | O_NOFOLLOW));
}

FolderHandle::FolderHandle(int descriptor)
    : descriptor_(descriptor)
{
    if (descriptor_ < 0)
        DirectoryListing::raiseFor(errno);
    struct statx self;
    // The empty name with AT_EMPTY_PATH asks about the descriptor itself; the descriptor is closed
    // before raising because a throwing constructor never reaches the destructor.
    if (statx(descriptor_, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_MNT_ID, &self) != 0) {
        const int error = errno;
        close(descriptor_);
        DirectoryListing::raiseFor(error);
    }
    device_ = quint64(makedev(self.stx_dev_major, self.stx_dev_minor));
    if (self.stx_mask & STATX_MNT_ID)
        mountId_ = self.stx_mnt_id;
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
    , device_(other.device_)
    , mountId_(other.mountId_)
{ }

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept
{
    // Swapping hands this handle's old descriptor to other, whose destructor then closes it.
    std::swap(descriptor_, other.descriptor_);
    device_ = other.device_;
    mountId_ = other.mountId_;
    return *this;
}

FolderHandle::~FolderHandle()
{
    if (descriptor_ >= 0)
        close(descriptor_);
}

DirectoryListing FolderHandle::list() const
{
    return DirectoryListing::readOpened(descriptor_, device_);
}

} // namespace wdg
