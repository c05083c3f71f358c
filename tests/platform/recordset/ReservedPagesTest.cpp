/*
 * Checks that after rec::setHeapRoomAside reserves room, vectors allocated and filled with ones
 * cost this thread fewer than 32 minor page faults, counted by getrusage before and after; builds
 * with the address sanitizer skip the check.
 */
#include "recordset/ReservedPages.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdint>
#include <vector>

namespace {

long pageFaultsOfThisThread()
{
    rusage usage {};
    getrusage(RUSAGE_THREAD, &usage);
    // Minor faults are those served without reading from disk, as a freshly touched heap page is.
    return usage.ru_minflt;
}

// Blocks allocated and filled after room was set aside for them fault (almost)
// none of their thousands of pages in.
TEST(ReservedPages, HeapRoomServesTheBlocksThatFollowWithoutFaults)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's allocator keeps a heap of its own";
#endif
    constexpr std::size_t MiB = std::size_t(1) << 20;
    const std::vector<std::vector<std::size_t>> cases = {
        { 8 * MiB },
        { 4 * MiB, 1 * MiB, 6 * MiB },
    };
    for (const std::vector<std::size_t>& blocks : cases) {
        std::size_t total = 0;
        for (std::size_t bytes : blocks)
            total += bytes;
        SCOPED_TRACE(total);
        rec::setHeapRoomAside(total + MiB);
        const long before = pageFaultsOfThisThread();
        std::vector<std::vector<uint64_t>> filled;
        for (std::size_t bytes : blocks)
            filled.emplace_back(bytes / sizeof(uint64_t), 1);
        // For 8 MiB that is 2048 pages of 4096 bytes, so under 32 faults means nearly every page
        // was already backed.
        EXPECT_LT(pageFaultsOfThisThread() - before, 32) << "of " << total / 4096 << " pages";
    }
}

} // namespace
