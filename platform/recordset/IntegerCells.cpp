#include "IntegerCells.h"

#include <algorithm>
#include <limits>

namespace rec {

namespace {

// The fewest bytes holding every distance from first to a value in [lowest, highest];
// eight when the distances do not fit in fewer (then the values are kept as they are).
int widthFor(int64_t first, int64_t lowest, int64_t highest)
{
    int64_t below;
    int64_t above;
    if (__builtin_sub_overflow(lowest, first, &below)
        || __builtin_sub_overflow(highest, first, &above))
        return 8;
    for (int width = 1; width < 8; ++width) {
        const int64_t limit = int64_t(1) << (8 * width - 1);
        if (below >= -limit && above < limit)
            return width;
    }
    return 8;
}

} // namespace

void IntegerCells::encode(
    unsigned char* cells, int width, int64_t base, int64_t step, uint32_t row, int64_t value)
{
    const uint64_t distance = distanceOf(base, step, row, value);
    std::memcpy(cells + std::size_t(row) * std::size_t(width), &distance, std::size_t(width));
}

void IntegerCells::pushFormingOrWidening(int64_t value)
{
    const uint32_t row = size_;
    if (row == 0)
        first_ = base_ = value;
    else if (row == 1 && width_ == 0 && first_ < std::numeric_limits<int64_t>::max()
        && value == first_ + 1)
        step_ = 1; // the second value one more than the first: a count, not a constant
    if (!fits(row, value))
        widenFor(row, value);
    append(row, value);
}

void IntegerCells::set(uint32_t row, int64_t value)
{
    if (!fits(row, value))
        widenFor(row, value);
    store(row, value);
}

std::optional<int64_t> IntegerCells::largest(
    uint32_t begin, uint32_t end, const std::vector<uint64_t>& skipped) const
{
    constexpr uint32_t WordBits = 64;
    const auto skippedFrom = [&skipped](uint32_t cell) -> uint64_t {
        const std::size_t word = cell / WordBits;
        return word < skipped.size() ? skipped[word] >> (cell % WordBits) : 0;
    };
    if (width_ == 0) {
        // Cells that count up or repeat: the last one kept is the largest.
        for (uint32_t cell = end; cell > begin; --cell) {
            if ((skippedFrom(cell - 1) & 1) == 0)
                return at(cell - 1);
        }
        return std::nullopt;
    }
    int64_t largest = std::numeric_limits<int64_t>::min();
    bool any = false;
    for (uint32_t first = begin; first < end;) {
        const uint32_t last = std::min(end, (first / WordBits + 1) * WordBits);
        const uint64_t skip = skippedFrom(first);
        if (skip == 0) {
            // The common case, a word without nulls, in one sweep.
            for (uint32_t cell = first; cell < last; ++cell)
                largest = std::max(largest, at(cell));
            any = true;
        } else {
            for (uint32_t cell = first; cell < last; ++cell) {
                if ((skip >> (cell - first)) & 1)
                    continue;
                largest = std::max(largest, at(cell));
                any = true;
            }
        }
        first = last;
    }
    return any ? std::optional<int64_t>(largest) : std::nullopt;
}

void IntegerCells::widenFor(uint32_t changed, int64_t value)
{
    // The range of the values, and of the values less their row numbers (unusable
    // once one of those differences overflows), with the cell at row changed taking value.
    int64_t lowest = value;
    int64_t highest = value;
    int64_t lowestPastRow = 0;
    int64_t highestPastRow = 0;
    bool pastRowUsable = !__builtin_sub_overflow(value, int64_t(changed), &lowestPastRow);
    highestPastRow = lowestPastRow;
    for (uint32_t row = 0; row < size_; ++row) {
        const int64_t cell = row == changed ? value : at(row);
        lowest = std::min(lowest, cell);
        highest = std::max(highest, cell);
        int64_t pastRow;
        if (__builtin_sub_overflow(cell, int64_t(row), &pastRow)) {
            pastRowUsable = false;
            continue;
        }
        lowestPastRow = std::min(lowestPastRow, pastRow);
        highestPastRow = std::max(highestPastRow, pastRow);
    }
    const int alone = widthFor(first_, lowest, highest);
    const int counting = pastRowUsable ? widthFor(first_, lowestPastRow, highestPastRow) : 8;
    // Counting is taken only when it needs fewer bytes, so never at eight.
    const int64_t step = counting < alone ? 1 : 0;
    const int width = std::min(alone, counting);
    // Room for as many rows as the old cells had, or as the load expects.
    const std::size_t oldRoom = width_ ? bytes_.capacity() / std::size_t(width_) : 0;
    const std::size_t room
        = std::max({ oldRoom, withRoomToGrow(expected_), withRoomToGrow(size_) });
    const int64_t base = width == 8 ? 0 : first_;
    std::vector<unsigned char> wider;
    wider.reserve(room * std::size_t(width) + SpareBytes);
    wider.resize(std::size_t(size_) * std::size_t(width) + SpareBytes);
    for (uint32_t row = 0; row < size_; ++row)
        encode(wider.data(), width, base, step, row, at(row));
    bytes_.swap(wider);
    width_ = width;
    base_ = base;
    step_ = step;
    shift_ = 64 - 8 * width;
    mask_ = -1;
    highest_
        = width == 8 ? std::numeric_limits<int64_t>::max() : (int64_t(1) << (8 * width - 1)) - 1;
    lowest_ = -highest_ - 1;
}

void IntegerCells::reserveToLoad(std::size_t count)
{
    expected_ = count;
}

void IntegerCells::giveBackUnused()
{
    rec::giveBackUnused(bytes_);
}

} // namespace rec
