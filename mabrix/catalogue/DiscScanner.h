// Walks a disc's folder tree through the folder and file lists the user sees,
// depth-first and pre-order in list order, and appends a Softwares row to the
// library record set for every file that SoftwareFileRule admits.
#pragma once

#include <QString>

class ScanProgress;
namespace rec {
class Recordset;
}
namespace wdg {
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

    // A folder that cannot be opened is skipped with its sub-folders. A row that
    // cannot be written raises rec::Error: the caller drops the whole disc then.
    // Afterwards the lists show the starting folder again.
    Outcome ScanFolder(const QString& folder, int discKey);

private:
    bool scan(const QString& folder, int discKey);
    bool recordFiles(const QString& folder, int discKey);
    void appendRow(const QString& fileName, const QString& folder, int discKey);
    bool enter(const QString& folder);

    wdg::FolderList& drDirs_;
    wdg::FileList& flFiles_;
    rec::Recordset& softwares_;
    ScanProgress& progress_;
    int discKeyField_ = -1;
    int softwareNameField_ = -1;
    int pathField_ = -1;
};
