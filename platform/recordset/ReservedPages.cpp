#include "ReservedPages.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace rec::detail {

namespace {

// Only storage of at least this size comes straight from the system in whole pages.
constexpr std::size_t LargeBytes = 1 << 20;

// The whole pages inside [begin, begin + bytes).
bool innerPages(void* begin, std::size_t bytes, void** first, std::size_t* length)
{
    if (!begin || bytes < LargeBytes)
        return false;
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = (std::uintptr_t(begin) + page - 1) / page * page;
    const auto end = (std::uintptr_t(begin) + bytes) / page * page;
    if (end <= start)
        return false;
    *first = reinterpret_cast<void*>(start);
    *length = end - start;
    return true;
}

} // namespace

void prefault(void* begin, std::size_t bytes)
{
    void* first;
    std::size_t length;
    if (innerPages(begin, bytes, &first, &length))
        madvise(first, length, MADV_POPULATE_WRITE);
}

void giveBack(void* begin, std::size_t bytes)
{
    void* first;
    std::size_t length;
    if (innerPages(begin, bytes, &first, &length))
        madvise(first, length, MADV_DONTNEED);
}

} // namespace rec::detail
