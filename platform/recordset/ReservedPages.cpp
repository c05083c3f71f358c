#include "ReservedPages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif

namespace rec::detail {

namespace {

// Only storage of at least this size comes straight from the system in whole pages.
constexpr std::size_t LargeBytes = 1 << 20;
// The largest block the allocator can be told to take from the heap rather than
// map on its own is 32 MiB; a heap room stays under it by a margin for the
// allocator's bookkeeping.
constexpr std::size_t AllocatorMargin = 64 << 10;
constexpr std::size_t MostHeapRoom = (std::size_t(32) << 20) - AllocatorMargin;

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

namespace rec {

void FaultAhead::advance(
    const void* data, std::size_t written, std::size_t end, std::size_t capacity)
{
    // The smallest range worth faulting in with one call: what a load faults in
    // beyond what it writes stays resident until the load ends, in every column.
    constexpr std::size_t Step = detail::LargeBytes;
    if (data != data_) {
        data_ = data;
        faulted_ = written;
    }
    if (end <= faulted_)
        return;
    const std::size_t until = std::min(capacity, std::max(end, faulted_) + Step);
    auto* begin = static_cast<char*>(const_cast<void*>(data));
    detail::prefault(begin + faulted_, until - faulted_);
    faulted_ = until;
}

void setHeapRoomAside(std::size_t bytes)
{
    // Blocks larger than the most room are mapped on their own whatever is set
    // aside, so room then would only stay unused.
    if (bytes < detail::LargeBytes || bytes > detail::MostHeapRoom)
        return;
    // Blocks up to the room's size come from the heap, and a free block of twice
    // that stays on it: the thresholds glibc itself moves to once a block of that
    // size has been freed.
    mallopt(M_MMAP_THRESHOLD, int(bytes + detail::AllocatorMargin));
    mallopt(M_TRIM_THRESHOLD, int(2 * bytes));
    void* block = std::malloc(bytes);
    if (!block)
        return;
    detail::prefault(block, bytes);
    std::free(block);
}

void giveBackFreeHeap()
{
    malloc_trim(0);
}

} // namespace rec
