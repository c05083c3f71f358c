#include "DiscScanner.h"

#include "ScanProgress.h"
#include "SoftwareFileRule.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"
#include "startup/LibrarySchema.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

DiscScanner::DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, rec::Recordset& softwares,
    ScanProgress& progress)
    : drDirs_(drDirs)
    , flFiles_(flFiles)
    , softwares_(softwares)
    , progress_(progress)
{ }

DiscScanner::Outcome DiscScanner::ScanFolder(const QString& folder, int discKey)
{
    discKeyField_ = softwares_.Fields(QLatin1String(LibrarySchema::DiscKeyColumn)).index();
    softwareNameField_
        = softwares_.Fields(QLatin1String(LibrarySchema::SoftwareNameColumn)).index();
    pathField_ = softwares_.Fields(QLatin1String(LibrarySchema::PathColumn)).index();

    const bool completed = scan(folder, discKey);
    enter(folder);
    return completed ? Outcome::Completed : Outcome::Cancelled;
}

bool DiscScanner::scan(const QString& folder, int discKey)
{
    if (!enter(folder))
        return !progress_.cancelRequested();
    const QString here = drDirs_.Path();

    // The file list follows the folder list through the window's handler; if it
    // could not, its names belong to another folder and must not be recorded here.
    if (flFiles_.Path() == here && !recordFiles(folder, discKey))
        return false;

    // Taken once, as the walk below moves the list away. It is not moved back after
    // each sub-folder: nobody sees the lists during the walk (their views are
    // suspended), and ScanFolder puts them back on the starting folder at the end.
    QStringList subFolders;
    subFolders.reserve(drDirs_.ListCount());
    for (int index = 0; index < drDirs_.ListCount(); ++index)
        subFolders.append(drDirs_.List(index));

    for (const QString& subFolder : subFolders) {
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

bool DiscScanner::enter(const QString& folder)
{
    try {
        drDirs_.setPath(folder);
        return true;
    } catch (const rec::Error&) {
        return false;
    }
}
