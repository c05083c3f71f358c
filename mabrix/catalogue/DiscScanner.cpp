#include "DiscScanner.h"

#include "ScanProgress.h"
#include "SoftwareFileRule.h"
#include "recordset/Error.h"
#include "widgets/DirectoryListing.h"
#include "widgets/DriveInfo.h"
#include "widgets/FileList.h"
#include "widgets/FolderHandle.h"
#include "widgets/FolderList.h"
#include "widgets/WidgetError.h"

#include <optional>

DiscScanner::DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, ScanProgress& progress)
    : drDirs_(drDirs)
    , flFiles_(flFiles)
    , progress_(progress)
{ }

DiscScanner::Outcome DiscScanner::ScanFolder(const wdg::DriveInfo& drive, DiscEntries& found)
{
    unread_.clear();
    std::optional<wdg::FolderHandle> root;
    Listing rootListing;
    try {
        root.emplace(wdg::FolderHandle::open(drive.nativeRoot));
        rootListing = std::make_shared<const wdg::DirectoryListing>(root->list());
    } catch (const rec::Error&) {
        throw rec::Error(wdg::WidgetError::DeviceUnavailable, QStringLiteral("Device unavailable"));
    }
    driveDevice_ = root->device();
    driveMount_ = root->mountId();
    const bool completed = scan(*root, rootListing, { drive.designation, drive.nativeRoot }, found);
    try {
        drDirs_.setNativePath(drive.nativeRoot);
    } catch (const rec::Error&) {
        // The disc went away at the very end; the lists keep the last folder walked.
    }
    return completed ? Outcome::Completed : Outcome::Cancelled;
}

bool DiscScanner::scan(const wdg::FolderHandle& handle, const Listing& listing,
    const Folder& folder, DiscEntries& found)
{
    drDirs_.showListed(folder.native, listing);

    // The file list follows the folder list through the window's handler; if it
    // could not, its names belong to another folder and must not be recorded here.
    if (flFiles_.nativePath() == folder.native && !gatherFiles(folder.stored, found))
        return false;

    // Taken once, as the walk below moves the list away. It is not moved back after
    // each sub-folder: nobody sees the lists during the walk (their views are
    // suspended), and ScanFolder puts them back on the starting folder at the end.
    // Mount points show another device already in the listing and are not opened.
    const wdg::FolderListModel& folders = *drDirs_.folderModel();
    QList<std::pair<QByteArray, Folder>> subFolders;
    subFolders.reserve(folders.ListCount());
    for (int index = 0; index < folders.ListCount(); ++index) {
        if (folders.listDevice(index) == driveDevice_)
            subFolders.append({ listing->folders.at(index).nativeName,
                { folders.List(index), folders.nativeList(index) } });
    }
    for (const auto& [name, subFolder] : subFolders) {
        if (progress_.cancelRequested() || !scanSubFolder(handle, name, subFolder, found))
            return false;
    }
    return true;
}

bool DiscScanner::scanSubFolder(const wdg::FolderHandle& parent, const QByteArray& name,
    const Folder& folder, DiscEntries& found)
{
    std::optional<wdg::FolderHandle> handle;
    Listing listing;
    try {
        handle.emplace(parent.openChild(name));
        // A bind mount of a folder of the same volume shows only in the mount id.
        if (handle->device() != driveDevice_ || handle->mountId() != driveMount_)
            return true;
        listing = std::make_shared<const wdg::DirectoryListing>(handle->list());
    } catch (const rec::Error&) {
        unread_.append(folder.stored);
        return true;
    }
    return scan(*handle, listing, folder, found);
}

bool DiscScanner::gatherFiles(const QString& folder, DiscEntries& found)
{
    const int count = flFiles_.ListCount();
    for (int index = 0; index < count; ++index) {
        if (progress_.cancelRequested())
            return false;
        const QString name = flFiles_.List(index);
        progress_.fileVisited(name);
        if (SoftwareFileRule::matches(name))
            found.push_back(DiscEntry { SoftwareFileRule::softwareName(name), folder });
    }
    return !progress_.cancelRequested();
}
