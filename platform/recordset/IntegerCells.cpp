#include "IntegerCells.h"

#include "ReservedPages.h"

#include <algorithm>
#include <limits>

namespace rec {

namespace {

template <typename Cell>
std::optional<int64_t> largestOf(
    const std::vector<Cell>& cells, uint32_t count, const std::vector<uint64_t>& skipped)
{
    constexpr uint32_t WordBits = 64;
    Cell largest = std::numeric_limits<Cell>::min();
    bool any = false;
    for (uint32_t first = 0; first < count; first += WordBits) {
        const uint32_t end = std::min(count, first + WordBits);
        const uint64_t skip = skipped[first / WordBits];
        if (skip == 0) {
            // The common case, a word without nulls, in a loop the compiler vectorizes.
            for (uint32_t cell = first; cell < end; ++cell)
                largest = std::max(largest, cells[cell]);
            any = true;
            continue;
        }
        for (uint32_t cell = first; cell < end; ++cell) {
            if ((skip >> (cell - first)) & 1)
                continue;
            largest = std::max(largest, cells[cell]);
            any = true;
        }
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
    uint32_t count, const std::vector<uint64_t>& skipped) const
{
    return wide_ ? largestOf(wideValues_, count, skipped)
                 : largestOf(narrowValues_, count, skipped);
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
