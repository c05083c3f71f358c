#include "DiscScanner.h"

#include "ScanProgress.h"
#include "SoftwareFileRule.h"
#include "recordset/Error.h"
#include "widgets/DriveInfo.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

DiscScanner::DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, ScanProgress& progress)
    : drDirs_(drDirs)
    , flFiles_(flFiles)
    , progress_(progress)
{ }

DiscScanner::Outcome DiscScanner::ScanFolder(const wdg::DriveInfo& drive, DiscEntries& found)
{
    drDirs_.openDrive(drive);
    driveDevice_ = drDirs_.folderModel()->device();
    const bool completed = scan({ drive.designation, drDirs_.nativePath() }, found);
    enter(drive.nativeRoot);
    return completed ? Outcome::Completed : Outcome::Cancelled;
}

bool DiscScanner::scan(const Folder& folder, DiscEntries& found)
{
    if (!enter(folder.native))
        return !progress_.cancelRequested();
    const QByteArray here = drDirs_.nativePath();

    // The file list follows the folder list through the window's handler; if it
    // could not, its names belong to another folder and must not be recorded here.
    if (flFiles_.nativePath() == here && !gatherFiles(folder.stored, found))
        return false;

    // Taken once, as the walk below moves the list away. It is not moved back after
    // each sub-folder: nobody sees the lists during the walk (their views are
    // suspended), and ScanFolder puts them back on the starting folder at the end.
    const wdg::FolderListModel& folders = *drDirs_.folderModel();
    QList<Folder> subFolders;
    subFolders.reserve(folders.ListCount());
    for (int index = 0; index < folders.ListCount(); ++index) {
        if (folders.listDevice(index) == driveDevice_)
            subFolders.append({ folders.List(index), folders.nativeList(index) });
    }

    for (const Folder& subFolder : subFolders) {
        if (!scan(subFolder, found))
            return false;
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

bool DiscScanner::enter(const QByteArray& folder)
{
    try {
        drDirs_.setNativePath(folder);
        return true;
    } catch (const rec::Error&) {
        return false;
    }
}
