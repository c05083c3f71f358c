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
    for (int width : { 1, 2, 4 }) {
        const int64_t limit = int64_t(1) << (8 * width - 1);
        if (below >= -limit && above < limit)
            return width;
    }
    return 8;
}

} // namespace

bool IntegerCells::fits(uint32_t row, int64_t value) const
{
    if (width_ == 0) {
        int64_t expected;
        return !__builtin_add_overflow(first_, step_ * int64_t(row), &expected)
            && value == expected;
    }
    return width_ == 8 || widthFor(first_, value, value) <= width_;
}

void IntegerCells::encode(
    unsigned char* cells, int width, int64_t first, uint32_t row, int64_t value)
{
    auto write = [cells, row](auto cell) {
        std::memcpy(cells + std::size_t(row) * sizeof cell, &cell, sizeof cell);
    };
    switch (width) {
    case 0:
        break;
    case 1:
        write(int8_t(value - first));
        break;
    case 2:
        write(int16_t(value - first));
        break;
    case 4:
        write(int32_t(value - first));
        break;
    default:
        write(value);
        break;
    }
}

void IntegerCells::push_back(int64_t value)
{
    const uint32_t row = size_;
    if (row == 0) {
        first_ = lowest_ = highest_ = value;
    } else if (row == 1 && width_ == 0 && first_ < std::numeric_limits<int64_t>::max()
        && value == first_ + 1) {
        step_ = 1; // the second value one more than the first: a count, not a constant
    }
    if (!fits(row, value))
        widenFor(value);
    lowest_ = std::min(lowest_, value);
    highest_ = std::max(highest_, value);
    if (width_ != 0) {
        faulted_.keepAhead(bytes_, std::size_t(width_));
        bytes_.resize(bytes_.size() + std::size_t(width_));
    }
    ++size_;
    store(row, value);
}

void IntegerCells::set(uint32_t row, int64_t value)
{
    if (!fits(row, value))
        widenFor(value);
    lowest_ = std::min(lowest_, value);
    highest_ = std::max(highest_, value);
    store(row, value);
}

void IntegerCells::widenFor(int64_t value)
{
    const int width = widthFor(first_, std::min(lowest_, value), std::max(highest_, value));
    // Room for as many rows as the old cells had, or as the load expects.
    const std::size_t oldRoom = width_ ? bytes_.capacity() / std::size_t(width_) : 0;
    const std::size_t room
        = std::max({ oldRoom, withRoomToGrow(expected_), withRoomToGrow(size_) });
    std::vector<unsigned char> wider;
    wider.reserve(room * std::size_t(width));
    wider.resize(std::size_t(size_) * std::size_t(width));
    for (uint32_t row = 0; row < size_; ++row)
        encode(wider.data(), width, first_, row, at(row));
    bytes_.swap(wider);
    width_ = width;
    step_ = 0;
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
