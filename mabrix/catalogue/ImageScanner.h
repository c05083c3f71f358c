// Walks a drive whose folders are not the host's (a disc image) through its own
// folder source, in the order and with the rule DiscScanner follows for a mounted
// drive: depth-first and pre-order in list order, the root's files under the
// drive's designation and the others under their folder's path, every file
// reported to the progress and the ones SoftwareFileRule admits gathered.
#pragma once

#include "DiscEntries.h"

class ScanProgress;
namespace wdg {
struct DriveInfo;
struct DirectoryListing;
} // namespace wdg

class ImageScanner
{
public:
    enum class Outcome { Completed, Cancelled };

    explicit ImageScanner(ScanProgress& progress);

    // drive.folders must be set. A folder the source does not hold raises rec::Error.
    Outcome ScanFolder(const wdg::DriveInfo& drive, DiscEntries& found);

private:
    bool scan(const wdg::DriveInfo& drive, const QByteArray& native, const QString& stored,
        const QString& path, DiscEntries& found);
    bool gatherFiles(
        const wdg::DirectoryListing& listing, const QString& stored, DiscEntries& found);

    ScanProgress& progress_;
};
