// Where the folder list reads its folders from when a drive is not a folder tree
// of the host (a disc image read into memory): it hands out the listing of a
// folder named by its path, as DirectoryListing::read does for the host.
#pragma once

#include "DirectoryListing.h"

#include <QByteArray>
#include <memory>

namespace wdg {

class FolderSource
{
public:
    virtual ~FolderSource() = default;
    // Raises rec::Error PathNotFound for a folder the source does not hold.
    virtual std::shared_ptr<const DirectoryListing> listing(const QByteArray& folder) const = 0;
};

} // namespace wdg
