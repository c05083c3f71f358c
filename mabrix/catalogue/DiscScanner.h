// Walks a disc's folder tree through the folder and file lists the user sees,
// depth-first and pre-order in list order, and gathers an entry for every file
// that SoftwareFileRule admits.
#pragma once

#include "DiscEntries.h"

#include <QString>

class ScanProgress;
namespace wdg {
class FolderList;
class FileList;
} // namespace wdg

class DiscScanner
{
public:
    enum class Outcome { Completed, Cancelled };

    // flFiles must follow drDirs (the window's folder-changed coupling does that).
    DiscScanner(wdg::FolderList& drDirs, wdg::FileList& flFiles, ScanProgress& progress);

    // Appends the disc's entries to found. A folder that cannot be opened is
    // skipped with its sub-folders. Afterwards the lists show the starting folder
    // again.
    Outcome ScanFolder(const QString& folder, DiscEntries& found);

private:
    bool scan(const QString& folder);
    bool gatherFiles(const QString& folder);
    bool enter(const QString& folder);

    wdg::FolderList& drDirs_;
    wdg::FileList& flFiles_;
    ScanProgress& progress_;
    DiscEntries* found_ = nullptr;
};
