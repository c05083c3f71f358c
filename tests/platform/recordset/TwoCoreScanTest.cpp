/*
 * Tests the two-threaded scans of TwoCoreScan. findFirst must return the lowest step whose
 * predicate holds, or -1, however the pieces were shared out. collect must append accepted rows in
 * ascending order after what the vector already held. An exception thrown by the predicate on the
 * second thread must reach the caller.
 */
#include "recordset/TwoCoreScan.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

using namespace rec;

namespace {

// Case lengths are set against this bound: just under it, just over it, at twice it, and past
// three times it.
constexpr long Split = TwoCoreScan::MinimumSplit;

// Marked steps sit on Piece boundaries counted from Split, where the cases name the first piece as
// starting.
constexpr long Piece = TwoCoreScan::Piece;

// The first of the marked steps is the answer, wherever the threads took their
// pieces from: matches in later pieces, tested at the same time, must not win.
TEST(TwoCoreScanTest, FindFirstGivesTheFirstMatchWhereverTheMatchesLie)
{
    // The extra 7 steps leave the run a final piece that the cases call short.
    const long steps = 3 * Split + 7;
    struct Case
    {
        const char* what;
        long steps;
        std::set<long> marked;
    };
    const std::vector<Case> cases {
        { "no step", 0, {} },
        { "short run, none", Split - 1, {} },
        { "short run, last", Split - 1, { Split - 2 } },
        { "none at all", steps, {} },
        { "first step", steps, { 0, Split + Piece + 1 } },
        { "last step tried alone", steps, { Split - 1, steps - 1 } },
        { "first step of the first piece", steps, { Split, Split + Piece } },
        { "last step of the first piece", steps, { Split + Piece - 1, Split + Piece, steps - 1 } },
        { "second piece, then later ones", steps,
            { Split + Piece + 5, Split + 5 * Piece, steps - 1 } },
        { "a late piece only", steps, { Split + 6 * Piece + 3, steps - 1 } },
        { "the last, short piece", steps, { steps - 1 } },
        { "just over the split", Split + 1, { Split } },
        { "pieces just long enough", 2 * Split, { 2 * Split - 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // std::set iterates in ascending order, so the answer is its first element, or -1 when
        // empty; for {Split + Piece - 1, Split + Piece, steps - 1} it is Split + Piece - 1.
        const long expected = c.marked.empty() ? -1 : *c.marked.begin();
        EXPECT_EQ(TwoCoreScan::findFirst(c.steps, [&](long k) { return c.marked.count(k) != 0; }),
            expected);
    }
}

TEST(TwoCoreScanTest, CollectKeepsEveryAcceptedRowInOrder)
{
    for (const uint32_t count : { 0u, 5u, uint32_t(Split) - 1, uint32_t(Split),
             3u * uint32_t(Split) + 1, 5u * uint32_t(Piece) + 3 }) {
        SCOPED_TRACE(std::to_string(count));
        // Two moduli give an irregular pattern of kept rows, so a gap or a reordering at a piece
        // edge shows up.
        auto keep = [](uint32_t row) { return row % 7 == 3 || row % 11 == 0; };
        std::vector<uint32_t> expected;
        for (uint32_t row = 0; row < count; ++row) {
            if (keep(row))
                expected.push_back(row);
        }
        // Rows kept before go first and stay.
        std::vector<uint32_t> kept { 99 };
        TwoCoreScan::collect(count, keep, kept);
        // The 99 present before the call must stay in front of the appended rows.
        expected.insert(expected.begin(), 99);
        EXPECT_EQ(kept, expected);
    }
}

TEST(TwoCoreScanTest, AFailureOnTheSecondThreadReachesTheCaller)
{
    // 2 * Split rows is long enough to be split, and throwing only on the last row puts the
    // failure on the part the test expects the second thread to scan.
    const uint32_t count = 2 * uint32_t(Split);
    std::vector<uint32_t> kept;
    EXPECT_THROW(TwoCoreScan::collect(
                     count,
                     [count](uint32_t row) {
                         if (row == count - 1)
                             throw std::runtime_error("bad row");
                         return false;
                     },
                     kept),
        std::runtime_error);
}

} // namespace
