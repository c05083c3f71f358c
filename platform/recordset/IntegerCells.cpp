#include "IntegerCells.h"

#include "ReservedPages.h"

#include <algorithm>
#include <limits>

namespace rec {

namespace {

template <typename Cell>
std::optional<int64_t> largestOf(const std::vector<Cell>& cells, uint32_t begin, uint32_t end,
    const std::vector<uint64_t>& skipped)
{
    constexpr uint32_t WordBits = 64;
    Cell largest = std::numeric_limits<Cell>::min();
    bool any = false;
    for (uint32_t first = begin; first < end;) {
        const uint32_t last = std::min(end, (first / WordBits + 1) * WordBits);
        const uint64_t skip = skipped[first / WordBits] >> (first % WordBits);
        if (skip == 0) {
            // The common case, a word without nulls, in a loop the compiler vectorizes.
            for (uint32_t cell = first; cell < last; ++cell)
                largest = std::max(largest, cells[cell]);
            any = true;
        } else {
            for (uint32_t cell = first; cell < last; ++cell) {
                if ((skip >> (cell - first)) & 1)
                    continue;
                largest = std::max(largest, cells[cell]);
                any = true;
            }
        }
        first = last;
    }
    return any ? std::optional<int64_t>(largest) : std::nullopt;
}

} // namespace

void IntegerCells::set(uint32_t row, int64_t value)
{
    if (!wide_ && !fitsNarrow(value))
        widen();
    if (wide_)
        wideValues_[row] = value;
    else
        narrowValues_[row] = int32_t(value);
}

std::optional<int64_t> IntegerCells::largest(
    uint32_t begin, uint32_t end, const std::vector<uint64_t>& skipped) const
{
    return wide_ ? largestOf(wideValues_, begin, end, skipped)
                 : largestOf(narrowValues_, begin, end, skipped);
}

void IntegerCells::reserveToLoad(std::size_t count)
{
    if (wide_)
        rec::reserveToLoad(wideValues_, count);
    else
        rec::reserveToLoad(narrowValues_, count);
}

void IntegerCells::giveBackUnused()
{
    if (wide_)
        rec::giveBackUnused(wideValues_);
    else
        rec::giveBackUnused(narrowValues_);
}

void IntegerCells::widen()
{
    std::vector<int64_t> values;
    values.reserve(narrowValues_.capacity());
    values.assign(narrowValues_.begin(), narrowValues_.end());
    wideValues_.swap(values);
    std::vector<int32_t>().swap(narrowValues_);
    wide_ = true;
}

} // namespace rec
