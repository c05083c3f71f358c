#include "DirectoryCache.h"

#include <QHash>
#include <ctime>
#include <list>
#include <sys/stat.h>

namespace wdg {

namespace {

// Enough for the chain of folders a depth-first walk returns to, plus siblings.
constexpr int Capacity = 128;

struct Stamp
{
    dev_t device = 0;
    ino_t inode = 0;
    timespec modified {};
    timespec changed {};

    bool operator==(const Stamp& other) const
    {
        return device == other.device && inode == other.inode
            && modified.tv_sec == other.modified.tv_sec
            && modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec
            && changed.tv_nsec == other.changed.tv_nsec;
    }
};

struct Entry
{
    Stamp stamp;
    std::shared_ptr<const DirectoryListing> listing;
    std::list<QByteArray>::iterator use; // its place in CacheState::useOrder
};

struct CacheState
{
    int scopes = 0;
    QHash<QByteArray, Entry> entries;
    std::list<QByteArray> useOrder; // the folders of entries, least recently used first

    void touch(Entry& entry) { useOrder.splice(useOrder.end(), useOrder, entry.use); }

    void keep(const QByteArray& folder, const Stamp& stamp,
        const std::shared_ptr<const DirectoryListing>& listing)
    {
        auto found = entries.find(folder);
        if (found != entries.end()) {
            found->stamp = stamp;
            found->listing = listing;
            touch(*found);
            return;
        }
        if (entries.size() >= Capacity) {
            entries.remove(useOrder.front());
            useOrder.pop_front();
        }
        entries.insert(folder, Entry { stamp, listing, useOrder.insert(useOrder.end(), folder) });
    }

    void drop(const QByteArray& folder)
    {
        auto found = entries.find(folder);
        if (found == entries.end())
            return;
        useOrder.erase(found->use);
        entries.erase(found);
    }

    void clear()
    {
        entries.clear();
        useOrder.clear();
    }
};

CacheState& state()
{
    static CacheState cache;
    return cache;
}

Stamp stampOf(const struct stat& info)
{
    return { info.st_dev, info.st_ino, info.st_mtim, info.st_ctim };
}

// A folder changed within the timestamp granularity of its file system (two
// seconds on FAT media) could change again without its stamp moving; such a
// listing is not kept.
bool isSettled(const Stamp& stamp)
{
    constexpr time_t GranularitySeconds = 2;
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return now.tv_sec - stamp.modified.tv_sec > GranularitySeconds;
}

} // namespace

DirectoryCache::Scope::Scope()
{
    ++state().scopes;
}

DirectoryCache::Scope::~Scope()
{
    CacheState& cache = state();
    if (--cache.scopes == 0)
        cache.clear();
}

std::shared_ptr<const DirectoryListing> DirectoryCache::listing(const QByteArray& folder)
{
    CacheState& cache = state();
    if (cache.scopes == 0)
        return std::make_shared<const DirectoryListing>(DirectoryListing::read(folder));

    // Only a folder that is kept costs a look at its stamp first; any other is
    // stamped as it is opened for reading.
    auto found = cache.entries.find(folder);
    if (found != cache.entries.end()) {
        struct stat info;
        if (stat(folder.constData(), &info) == 0 && stampOf(info) == found->stamp) {
            cache.touch(*found);
            return found->listing;
        }
    }
    struct stat opened;
    auto listing
        = std::make_shared<const DirectoryListing>(DirectoryListing::read(folder, &opened));
    const Stamp stamp = stampOf(opened);
    if (isSettled(stamp))
        cache.keep(folder, stamp, listing);
    else
        cache.drop(folder);
    return listing;
}

} // namespace wdg
