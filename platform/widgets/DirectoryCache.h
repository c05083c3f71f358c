// Keeps the last few folder listings while long work (a disc scan) walks the tree,
// so that lists that come back to a folder they have read (parents, again and
// again) read it once. Outside a Scope nothing is kept and every call reads the
// folder afresh. An entry is used only while the folder's modification time,
// inode and device are unchanged.
#pragma once

#include "DirectoryListing.h"

#include <memory>

namespace wdg {

class DirectoryCache
{
public:
    // Caching is on while at least one Scope lives; the last one to end empties it.
    class Scope
    {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    static std::shared_ptr<const DirectoryListing> listing(const QByteArray& nativeFolder);
};

} // namespace wdg
