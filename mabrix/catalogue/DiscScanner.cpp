#include "DiscScanner.h"

#include "ScanProgress.h"
#include "SoftwareFileRule.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"
#include "startup/LibrarySchema.h"
#include "widgets/DriveInfo.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

DiscScanner::DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, rec::Recordset& softwares,
    ScanProgress& progress)
    : drDirs_(drDirs)
    , flFiles_(flFiles)
    , softwares_(softwares)
    , progress_(progress)
{ }

DiscScanner::Outcome DiscScanner::ScanFolder(const wdg::DriveInfo& drive, int discKey)
{
    discKeyField_ = softwares_.Fields(QLatin1String(LibrarySchema::DiscKeyColumn)).index();
    softwareNameField_
        = softwares_.Fields(QLatin1String(LibrarySchema::SoftwareNameColumn)).index();
    pathField_ = softwares_.Fields(QLatin1String(LibrarySchema::PathColumn)).index();

    drDirs_.openDrive(drive);
    driveDevice_ = drDirs_.folderModel()->device();
    const bool completed = scan({ drive.designation, drDirs_.nativePath() }, discKey);
    enter(drive.nativeRoot);
    return completed ? Outcome::Completed : Outcome::Cancelled;
}

bool DiscScanner::scan(const Folder& folder, int discKey)
{
    if (!enter(folder.native))
        return !progress_.cancelRequested();
    const QByteArray here = drDirs_.nativePath();

    // The file list follows the folder list through the window's handler; if it
    // could not, its names belong to another folder and must not be recorded here.
    if (flFiles_.nativePath() == here && !recordFiles(folder.stored, discKey))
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
        if (!scan(subFolder, discKey))
            return false;
    }
    return true;
}

bool DiscScanner::recordFiles(const QString& folder, int discKey)
{
    const int count = flFiles_.ListCount();
    for (int index = 0; index < count; ++index) {
        if (progress_.cancelRequested())
            return false;
        const QString name = flFiles_.List(index);
        progress_.fileVisited(name);
        if (SoftwareFileRule::matches(name))
            appendRow(name, folder, discKey);
    }
    return !progress_.cancelRequested();
}

void DiscScanner::appendRow(const QString& fileName, const QString& folder, int discKey)
{
    softwares_.AddNew();
    try {
        softwares_.Fields(discKeyField_).setValue(discKey);
        softwares_.Fields(softwareNameField_).setValue(SoftwareFileRule::softwareName(fileName));
        softwares_.Fields(pathField_).setValue(folder);
        softwares_.Update();
    } catch (const rec::Error&) {
        softwares_.CancelUpdate();
        throw;
    }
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
