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

DiscScanner::DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, ScanProgress& progress)
    : drDirs_(drDirs)
    , flFiles_(flFiles)
    , progress_(progress)
{ }

DiscScanner::Outcome DiscScanner::ScanFolder(const wdg::DriveInfo& drive, DiscEntries& found)
{
    unread_.clear();
    FolderReadAhead::Handle root;
    FolderReadAhead::Listing rootListing;
    try {
        root = std::make_shared<const wdg::FolderHandle>(wdg::FolderHandle::open(drive.nativeRoot));
        rootListing = std::make_shared<const wdg::DirectoryListing>(root->list());
    } catch (const rec::Error&) {
        throw rec::Error(wdg::WidgetError::DeviceUnavailable, QStringLiteral("Device unavailable"));
    }
    driveDevice_ = root->device();
    bool completed = false;
    {
        FolderReadAhead readAhead(driveDevice_, root->mountId());
        completed
            = scan(readAhead, root, rootListing, { drive.designation, drive.nativeRoot }, found);
    }
    try {
        drDirs_.setNativePath(drive.nativeRoot);
    } catch (const rec::Error&) {
        // The disc went away at the very end; the lists keep the last folder walked.
    }
    return completed ? Outcome::Completed : Outcome::Cancelled;
}

bool DiscScanner::scan(FolderReadAhead& readAhead, const FolderReadAhead::Handle& handle,
    const FolderReadAhead::Listing& listing, const Folder& folder, DiscEntries& found)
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
    // They are queued for reading only now that this folder's files are gathered.
    const wdg::FolderListModel& folders = *drDirs_.folderModel();
    QList<Folder> subFolders;
    QList<QByteArray> names;
    subFolders.reserve(folders.ListCount());
    names.reserve(folders.ListCount());
    for (int index = 0; index < folders.ListCount(); ++index) {
        if (folders.listDevice(index) == driveDevice_) {
            names.append(listing->folders.at(index).nativeName);
            subFolders.append({ folders.List(index), folders.nativeList(index) });
        }
    }
    const FolderReadAhead::Requests requests = readAhead.queue(handle, names);

    for (qsizetype index = 0; index < subFolders.size(); ++index) {
        if (progress_.cancelRequested())
            return false;
        const FolderReadAhead::Folder opened = readAhead.take(*requests[size_t(index)]);
        switch (opened.state) {
        case FolderReadAhead::Folder::State::Unreadable:
            unread_.append(subFolders[index].stored);
            break;
        case FolderReadAhead::Folder::State::OnAnotherMount:
            break;
        case FolderReadAhead::Folder::State::Listed:
            if (!scan(readAhead, opened.handle, opened.listing, subFolders[index], found))
                return false;
            break;
        }
    }
    return true;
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
