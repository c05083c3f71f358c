#include "IntegerCells.h"

#include "ReservedPages.h"

namespace rec {

void IntegerCells::set(uint32_t row, int64_t value)
{
    if (!wide_ && !fitsNarrow(value))
        widen();
    if (wide_)
        wideValues_[row] = value;
    else
        narrowValues_[row] = int32_t(value);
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
