// Walks a disc's folder tree through the folder and file lists the user sees,
// depth-first and pre-order in list order, and appends a Softwares row to the
// library record set for every file that SoftwareFileRule admits. The walk stays
// on the drive's own file system: folders where another volume is mounted are
// left out.
#pragma once

#include <QByteArray>
#include <QString>

class ScanProgress;
namespace rec {
class Recordset;
}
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
    DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, rec::Recordset& softwares,
        ScanProgress& progress);

    // Files of the drive's root folder are recorded under its designation, the
    // others under their folder's path. A folder that cannot be opened is skipped
    // with its sub-folders; the drive's root raises rec::Error DeviceUnavailable.
    // A row that cannot be written raises rec::Error: the caller drops the whole
    // disc then. Afterwards the lists show the drive's root again.
    Outcome ScanFolder(const wdg::DriveInfo& drive, int discKey);

private:
    // A folder as stored (its designation or path) and as opened (its bytes).
    struct Folder
    {
        QString stored;
        QByteArray native;
    };

    bool scan(const Folder& folder, int discKey);
    bool recordFiles(const QString& folder, int discKey);
    void appendRow(const QString& fileName, const QString& folder, int discKey);
    bool enter(const QByteArray& folder);

    wdg::FolderList& drDirs_;
    wdg::FileList& flFiles_;
    rec::Recordset& softwares_;
    ScanProgress& progress_;
    quint64 driveDevice_ = 0;
    int discKeyField_ = -1;
    int softwareNameField_ = -1;
    int pathField_ = -1;
};
