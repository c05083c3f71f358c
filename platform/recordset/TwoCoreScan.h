// Tests a long run of rows on two threads, with exactly the results one thread
// going through them in order would give: a filter keeps the rows in their order,
// a find stops at the first match in its direction. Short runs stay on the
// calling thread, where starting a thread would cost more than it saves.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

namespace rec {

class TwoCoreScan
{
public:
    // Below this many rows one thread does the work.
    static constexpr long MinimumSplit = 1 << 17;

    // Appends to kept every row of [0, count) that keep(row) accepts, in order.
    template <typename Keep>
    static void collect(uint32_t count, Keep keep, std::vector<uint32_t>& kept);

    // The first step k of [0, steps) for which test(k) holds, or -1.
    template <typename Test> static long findFirst(long steps, Test test);

    // work(begin, end) over [0, count): in two halves on two threads, or whole
    // on the calling thread for a short run.
    template <typename Work> static void inHalves(size_t count, Work work);

    // Runs theirs on a second thread while the caller runs mine. When no thread
    // can be started, the caller runs both, mine first.
    template <typename Mine, typename Theirs> static void inParallel(Mine mine, Theirs theirs);
};

template <typename Mine, typename Theirs> void TwoCoreScan::inParallel(Mine mine, Theirs theirs)
{
    std::exception_ptr failure;
    std::thread helper;
    try {
        helper = std::thread([&] {
            try {
                theirs();
            } catch (...) {
                failure = std::current_exception();
            }
        });
    } catch (const std::system_error&) {
        mine();
        theirs();
        return;
    }
    try {
        mine();
    } catch (...) {
        helper.join();
        throw;
    }
    helper.join();
    if (failure)
        std::rethrow_exception(failure);
}

template <typename Work> void TwoCoreScan::inHalves(size_t count, Work work)
{
    if (count < size_t(MinimumSplit)) {
        work(size_t(0), count);
        return;
    }
    const size_t middle = count / 2;
    inParallel([&] { work(size_t(0), middle); }, [&] { work(middle, count); });
}

template <typename Keep>
void TwoCoreScan::collect(uint32_t count, Keep keep, std::vector<uint32_t>& kept)
{
    auto keepRange = [&keep](uint32_t begin, uint32_t end, std::vector<uint32_t>& into) {
        for (uint32_t row = begin; row < end; ++row) {
            if (keep(row))
                into.push_back(row);
        }
    };
    if (count < uint32_t(MinimumSplit)) {
        keepRange(0, count, kept);
        return;
    }
    const uint32_t middle = count / 2;
    std::vector<uint32_t> secondHalf;
    secondHalf.reserve(count - middle);
    inParallel([&] { keepRange(0, middle, kept); }, [&] { keepRange(middle, count, secondHalf); });
    kept.insert(kept.end(), secondHalf.begin(), secondHalf.end());
}

template <typename Test> long TwoCoreScan::findFirst(long steps, Test test)
{
    // A match is often near: the first rows are tried alone before a second
    // thread is started on the far half.
    const long alone = std::min(steps, MinimumSplit);
    for (long k = 0; k < alone; ++k) {
        if (test(k))
            return k;
    }
    if (steps - alone < MinimumSplit) {
        for (long k = alone; k < steps; ++k) {
            if (test(k))
                return k;
        }
        return -1;
    }
    const long middle = alone + (steps - alone) / 2;
    long nearFound = -1;
    long farFound = -1;
    // The far half is of no use once the near half has a match, so it looks at
    // this flag between blocks of rows and gives up.
    std::atomic<bool> nearHasMatch { false };
    constexpr long Block = 4096;
    inParallel(
        [&] {
            for (long k = alone; k < middle; ++k) {
                if (test(k)) {
                    nearFound = k;
                    nearHasMatch.store(true, std::memory_order_relaxed);
                    return;
                }
            }
        },
        [&] {
            for (long block = middle; block < steps; block += Block) {
                if (nearHasMatch.load(std::memory_order_relaxed))
                    return;
                const long end = std::min(steps, block + Block);
                for (long k = block; k < end; ++k) {
                    if (test(k)) {
                        farFound = k;
                        return;
                    }
                }
            }
        });
    return nearFound >= 0 ? nearFound : farFound;
}

} // namespace rec
