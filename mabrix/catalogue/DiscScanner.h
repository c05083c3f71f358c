// Walks a disc's folder tree through the folder and file lists the user sees,
// depth-first and pre-order in list order, and gathers an entry for every file
// that SoftwareFileRule admits. The walk stays on the drive's own file system:
// folders where another volume is mounted are left out.
#pragma once

#include "DiscEntries.h"

#include <QByteArray>
#include <QString>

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
    // folder that cannot be opened is skipped with its sub-folders; the drive's
    // root raises rec::Error DeviceUnavailable. Afterwards the lists show the
    // drive's root again.
    Outcome ScanFolder(const wdg::DriveInfo& drive, DiscEntries& found);

private:
    // A folder as stored (its designation or path) and as opened (its bytes).
    struct Folder
    {
        QString stored;
        QByteArray native;
    };

    bool scan(const Folder& folder, DiscEntries& found);
    bool gatherFiles(const QString& folder, DiscEntries& found);
    bool enter(const QByteArray& folder);

    wdg::FolderList& drDirs_;
    wdg::FileList& flFiles_;
    ScanProgress& progress_;
    quint64 driveDevice_ = 0;
};
