#include "DiscScanner.h"

#include "ScanProgress.h"
#include "SoftwareFileRule.h"
#include "recordset/Error.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

DiscScanner::DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, ScanProgress& progress)
    : drDirs_(drDirs)
    , flFiles_(flFiles)
    , progress_(progress)
{ }

DiscScanner::Outcome DiscScanner::ScanFolder(const QString& folder, DiscEntries& found)
{
    found_ = &found;
    const bool completed = scan(folder);
    found_ = nullptr;
    enter(folder);
    return completed ? Outcome::Completed : Outcome::Cancelled;
}

bool DiscScanner::scan(const QString& folder)
{
    if (!enter(folder))
        return !progress_.cancelRequested();
    const QString here = drDirs_.Path();

    // The file list follows the folder list through the window's handler; if it
    // could not, its names belong to another folder and must not be recorded here.
    if (flFiles_.Path() == here && !gatherFiles(folder))
        return false;

    // Taken once, as the walk below moves the list away. It is not moved back after
    // each sub-folder: nobody sees the lists during the walk (their views are
    // suspended), and ScanFolder puts them back on the starting folder at the end.
    QStringList subFolders;
    subFolders.reserve(drDirs_.ListCount());
    for (int index = 0; index < drDirs_.ListCount(); ++index)
        subFolders.append(drDirs_.List(index));

    for (const QString& subFolder : subFolders) {
        if (!scan(subFolder))
            return false;
    }
    return true;
}

bool DiscScanner::gatherFiles(const QString& folder)
{
    const int count = flFiles_.ListCount();
    for (int index = 0; index < count; ++index) {
        if (progress_.cancelRequested())
            return false;
        const QString name = flFiles_.List(index);
        progress_.fileVisited(name);
        if (SoftwareFileRule::matches(name))
            found_->push_back(DiscEntry { SoftwareFileRule::softwareName(name), folder });
    }
    return !progress_.cancelRequested();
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
