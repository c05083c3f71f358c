// Walks a disc's folder tree through the folder and file lists the user sees,
// depth-first and pre-order in list order, and gathers an entry for every file
// that SoftwareFileRule admits. Each folder is opened through its parent's open
// handle and never through a link, so the walk cannot be led off the disc by a
// folder swapped for a link while it runs, and reaches folders of any depth. It
// stays on the drive's own mount: folders where another volume or a bind mount
// sits are left out. Sub-folders are opened and listed ahead on a second
// thread (FolderReadAhead) while the walk gathers files.
#pragma once

#include "DiscEntries.h"
#include "FolderReadAhead.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

class ScanProgress;
namespace wdg {
struct DriveInfo;
class FolderList;
class FileList;
} // namespace wdg

class DiscScanner
{
public:
    enum class Outcome { Completed, Cancelled };

    // flFiles must follow drDirs (the window's folder-changed coupling does that).
    DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, ScanProgress& progress);

    // Appends the disc's entries to found. Files of the drive's root folder are
    // gathered under its designation, the others under their folder's path. A
    // folder that cannot be opened or read is skipped with its sub-folders and
    // named in unreadFolders(); a drive whose root cannot be read raises rec::Error
    // DeviceUnavailable. Afterwards the lists show the drive's root again.
    Outcome ScanFolder(const wdg::DriveInfo& drive, DiscEntries& found);

    // The folders the last walk had to skip, as stored, in walk order.
    const QStringList& unreadFolders() const { return unread_; }

private:
    // A folder as stored (its designation or path) and by its full path.
    struct Folder
    {
        QString stored;
        QByteArray native;
    };

    bool scan(FolderReadAhead& readAhead, const FolderReadAhead::Handle& handle,
        const FolderReadAhead::Listing& listing, const Folder& folder, DiscEntries& found);
    bool gatherFiles(const QString& folder, DiscEntries& found);

    wdg::FolderList& drDirs_;
    wdg::FileList& flFiles_;
    ScanProgress& progress_;
    quint64 driveDevice_ = 0;
    QStringList unread_;
};
