// The cells of an integer column: four bytes a cell while every value fits in 32
// bits, as keys and counts of a catalogue do, eight once one does not. Widening
// happens at most once, keeping the room set aside for rows added later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace rec {

class IntegerCells
{
public:
    int64_t at(uint32_t row) const { return wide_ ? wideValues_[row] : narrowValues_[row]; }
    void push_back(int64_t value)
    {
        if (!wide_ && !fitsNarrow(value))
            widen();
        if (wide_)
            wideValues_.push_back(value);
        else
            narrowValues_.push_back(int32_t(value));
    }
    void set(uint32_t row, int64_t value);
    // The largest of the cells [begin, end), leaving out each cell whose bit is
    // set in skipped (bit i % 64 of word i / 64 for cell i); nothing when all are
    // left out.
    std::optional<int64_t> largest(
        uint32_t begin, uint32_t end, const std::vector<uint64_t>& skipped) const;

    // Room for count cells and for more added later, the first count faulted in.
    void reserveToLoad(std::size_t count);
    // The pages set aside for rows that did not come.
    void giveBackUnused();

private:
    static bool fitsNarrow(int64_t value) { return value == int64_t(int32_t(value)); }
    void widen();

    bool wide_ = false;
    std::vector<int32_t> narrowValues_;
    std::vector<int64_t> wideValues_;
};

} // namespace rec
