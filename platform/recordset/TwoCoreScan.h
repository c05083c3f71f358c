// Tests a long run of rows on two threads, with exactly the results one thread
// going through them in order would give: a filter keeps the rows in their order,
// a find stops at the first match in its direction. The rows are handed out in
// pieces to whichever thread is free, so when the other core is busy the calling
// thread simply does more of them, and is never held up waiting for a thread
// that has not started. Short runs stay on the calling thread, where starting a
// thread would cost more than it saves.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace rec {

class TwoCoreScan
{
public:
    // Below this many rows one thread does the work.
    static constexpr long MinimumSplit = 1 << 17;
    // Rows handed out at a time: enough that handing them out costs nothing next
    // to testing them, few enough that the last piece leaves no thread idle long.
    static constexpr long Piece = 1 << 15;

    // Appends to kept every row of [0, count) that keep(row) accepts, in order.
    template <typename Keep>
    static void collect(uint32_t count, Keep keep, std::vector<uint32_t>& kept);

    // The first step k of [0, steps) for which test(k) holds, or -1.
    template <typename Test> static long findFirst(long steps, Test test);

    // work(begin, end) over pieces that together make [0, count), each piece once,
    // on both threads for a long run.
    template <typename Work> static void inPieces(size_t count, Work work);

    // Runs theirs on a second thread while the caller runs mine. When no thread
    // can be started, the caller runs both, mine first.
    template <typename Mine, typename Theirs> static void inParallel(Mine mine, Theirs theirs);

private:
    // Runs work on the calling thread and on a second one at once; work takes
    // pieces until none are left.
    template <typename Work> static void onBoth(Work work) { inParallel(work, work); }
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

template <typename Work> void TwoCoreScan::inPieces(size_t count, Work work)
{
    if (count < size_t(MinimumSplit)) {
        work(size_t(0), count);
        return;
    }
    std::atomic<size_t> next { 0 };
    onBoth([&] {
        for (size_t begin; (begin = next.fetch_add(size_t(Piece))) < count;)
            work(begin, std::min(count, begin + size_t(Piece)));
    });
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
    // Each piece writes the rows it keeps at its own place in one scratch array
    // (only the pages written are ever touched); they are joined in the pieces' order.
    const std::unique_ptr<uint32_t[]> scratch(new uint32_t[count]);
    std::vector<uint32_t> keptIn(size_t((count + Piece - 1) / Piece));
    inPieces(count, [&](size_t begin, size_t end) {
        uint32_t* out = scratch.get() + begin;
        for (uint32_t row = uint32_t(begin); row < uint32_t(end); ++row) {
            *out = row;
            out += keep(row) ? 1 : 0;
        }
        keptIn[begin / size_t(Piece)] = uint32_t(out - (scratch.get() + begin));
    });
    for (size_t piece = 0; piece < keptIn.size(); ++piece) {
        const uint32_t* first = scratch.get() + piece * size_t(Piece);
        kept.insert(kept.end(), first, first + keptIn[piece]);
    }
}

template <typename Test> long TwoCoreScan::findFirst(long steps, Test test)
{
    // A match is often near: the first rows are tried alone before a second
    // thread is started on the rest.
    const long alone = std::min(steps, MinimumSplit);
    for (long k = 0; k < alone; ++k) {
        if (test(k))
            return k;
    }
    const long rest = steps - alone;
    if (rest < MinimumSplit) {
        for (long k = alone; k < steps; ++k) {
            if (test(k))
                return k;
        }
        return -1;
    }
    // Pieces are taken in order, so when the earliest piece holding a match is
    // known, every piece before it has been taken, and is tested to its end
    // before the threads are joined. No piece after it is worth taking.
    const size_t count = size_t((rest + Piece - 1) / Piece);
    std::vector<long> matchIn(count, -1);
    std::atomic<size_t> next { 0 };
    std::atomic<size_t> earliest { count };
    onBoth([&] {
        for (size_t piece; (piece = next.fetch_add(1)) < count;) {
            if (piece > earliest.load(std::memory_order_relaxed))
                return;
            const long begin = alone + long(piece) * Piece;
            const long end = std::min(steps, begin + Piece);
            for (long k = begin; k < end; ++k) {
                if (test(k)) {
                    matchIn[piece] = k;
                    size_t known = earliest.load(std::memory_order_relaxed);
                    while (piece < known && !earliest.compare_exchange_weak(known, piece)) { }
                    break;
                }
            }
        }
    });
    const size_t first = earliest.load();
    return first < count ? matchIn[first] : -1;
}

} // namespace rec
