/*
 * Walks a disc image's folders depth-first through drive.folders. scan lists one folder, passes
 * its files to gatherFiles, then recurses into each sub-folder in list order. The root's files are
 * stored under the drive's designation, and every deeper folder's files under a path built from
 * rootPath. A false return from either step means a cancel and unwinds the whole recursion at
 * once.
 */
#include "ImageScanner.h"

#include "ScanProgress.h"
#include "SoftwareFileRule.h"
#include "widgets/DriveInfo.h"
#include "widgets/FolderPath.h"
#include "widgets/FolderSource.h"

ImageScanner::ImageScanner(ScanProgress& progress)
    : progress_(progress)
{ }

ImageScanner::Outcome ImageScanner::ScanFolder(const wdg::DriveInfo& drive, DiscEntries& found)
{
    // Only at the root do the stored name and the path differ: the designation names the rows,
    // while rootPath starts the sub-folders' paths.
    const bool completed = scan(drive, drive.nativeRoot, drive.designation, drive.rootPath, found);
    return completed ? Outcome::Completed : Outcome::Cancelled;
}

// stored: the folder as its rows name it; path: as its sub-folders' paths begin.
bool ImageScanner::scan(const wdg::DriveInfo& drive, const QByteArray& native,
    const QString& stored, const QString& path, DiscEntries& found)
{
    const auto listing = drive.folders->listing(native);
    if (!gatherFiles(*listing, stored, found))
        return false;
    for (const wdg::DirectoryListing::Folder& folder : listing->folders) {
        // Joins without doubling a slash: path "/" gives "/GAMES", and path "/GAMES" gives
        // "/GAMES/DOOM".
        const QString subPath
            = path.endsWith(u'/') ? path + folder.name : path + u'/' + folder.name;
        if (!scan(drive, wdg::FolderPath::join(native, folder.nativeName), subPath, subPath, found))
            return false;
    }
    return true;
}

bool ImageScanner::gatherFiles(
    const wdg::DirectoryListing& listing, const QString& stored, DiscEntries& found)
{
    for (const QString& name : listing.files) {
        if (progress_.cancelRequested())
            return false;
        progress_.fileVisited(name);
        if (SoftwareFileRule::matches(name))
            found.push_back(DiscEntry { SoftwareFileRule::softwareName(name), stored });
    }
    // Checked again after the last file, so a cancel during an empty folder still stops the walk
    // before its sub-folders.
    return !progress_.cancelRequested();
}
