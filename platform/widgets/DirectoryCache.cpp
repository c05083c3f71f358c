#include "DirectoryCache.h"

#include <QHash>
#include <ctime>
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
    quint64 lastUse = 0;
};

struct CacheState
{
    int scopes = 0;
    quint64 clock = 0;
    QHash<QByteArray, Entry> entries;

    void evictOldest()
    {
        auto oldest = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        entries.erase(oldest);
    }
};

CacheState& state()
{
    static CacheState cache;
    return cache;
}

bool stampOf(const QByteArray& folder, Stamp& stamp)
{
    struct stat info;
    if (stat(folder.constData(), &info) != 0)
        return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return true;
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
        cache.entries.clear();
}

std::shared_ptr<const DirectoryListing> DirectoryCache::listing(const QByteArray& folder)
{
    CacheState& cache = state();
    if (cache.scopes == 0)
        return std::make_shared<const DirectoryListing>(DirectoryListing::read(folder));

    Stamp stamp;
    const bool stamped = stampOf(folder, stamp);
    if (stamped) {
        auto found = cache.entries.find(folder);
        if (found != cache.entries.end() && found->stamp == stamp) {
            found->lastUse = ++cache.clock;
            return found->listing;
        }
    }
    auto listing = std::make_shared<const DirectoryListing>(DirectoryListing::read(folder));
    if (stamped && isSettled(stamp)) {
        if (cache.entries.size() >= Capacity && !cache.entries.contains(folder))
            cache.evictOldest();
        cache.entries.insert(folder, Entry { stamp, listing, ++cache.clock });
    }
    return listing;
}

} // namespace wdg
