// The cells of an integer column, in as few bytes as its values need. A column
// counting up by one from its first value, as the keys of a table read in key
// order do, or holding one value throughout, keeps no cells at all: a cell is
// its first value plus the row number (or plus nothing). Any other column keeps
// each cell's distance from that line (the first value, or the first value plus
// the row number, whichever needs fewer bytes: ids handed out one a row mostly
// stay near the row number) in one to eight bytes, the fewest that
// hold every distance so far. A value that breaks the form rewrites the cells
// once for all rows, keeping the room set aside for rows added later.
#pragma once

#include "ReservedPages.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace rec {

static_assert(std::endian::native == std::endian::little, "cells are read little-end first");

class IntegerCells
{
public:
    int64_t at(uint32_t row) const
    {
        // Eight bytes read from where the cell starts (the storage ends in eight
        // spare bytes for this), its own sign-extended, the rest shifted out.
        uint64_t raw;
        std::memcpy(&raw, bytes_.data() + std::size_t(row) * std::size_t(width_), sizeof raw);
        const int64_t distance = (int64_t(raw << shift_) >> shift_) & mask_;
        return int64_t(uint64_t(base_) + uint64_t(step_) * row + uint64_t(distance));
    }
    void push_back(int64_t value)
    {
        const uint32_t row = size_;
        if (row < 2 || !fits(row, value)) {
            pushFormingOrWidening(value);
            return;
        }
        append(row, value);
    }
    void set(uint32_t row, int64_t value);
    // The largest of the cells [begin, end), leaving out each cell whose bit is
    // set in skipped (bit i % 64 of word i / 64 for cell i; words past its end
    // skip nothing); nothing when all are left out.
    std::optional<int64_t> largest(
        uint32_t begin, uint32_t end, const std::vector<uint64_t>& skipped) const;
    uint32_t size() const { return size_; }
    // Bytes each cell takes (0 while the cells follow from the first value).
    int width() const { return width_; }

    // The number of cells a load brings: once the cells need bytes, room is set
    // aside for that many and more added later (withRoomToGrow), faulted in as written.
    void reserveToLoad(std::size_t count);
    // The pages set aside for rows that did not come.
    void giveBackUnused();

private:
    static constexpr std::size_t SpareBytes = 8;
    // True when the value can be kept at that row in the present form.
    bool fits(uint32_t row, int64_t value) const
    {
        int64_t line;
        int64_t distance;
        return !__builtin_add_overflow(base_, step_ * int64_t(row), &line)
            && !__builtin_sub_overflow(value, line, &distance) && distance >= lowest_
            && distance <= highest_;
    }
    // Adds the value as the next row, known to fit. Writes eight bytes: those
    // past the cell are spare.
    void append(uint32_t row, int64_t value)
    {
        if (width_ != 0) {
            faulted_.keepAhead(bytes_, std::size_t(width_));
            bytes_.resize(bytes_.size() + std::size_t(width_));
            const uint64_t distance = distanceOf(base_, step_, row, value);
            std::memcpy(
                bytes_.data() + std::size_t(row) * std::size_t(width_), &distance, sizeof distance);
        }
        ++size_;
    }
    // The first two values, which choose between a count and a constant, and a
    // value that does not fit.
    void pushFormingOrWidening(int64_t value);
    void store(uint32_t row, int64_t value)
    {
        encode(bytes_.data(), width_, base_, step_, row, value);
    }
    static void encode(
        unsigned char* cells, int width, int64_t base, int64_t step, uint32_t row, int64_t value);
    // What a cell holds for value at row, before it is cut to its width.
    static uint64_t distanceOf(int64_t base, int64_t step, uint32_t row, int64_t value)
    {
        return uint64_t(value) - uint64_t(base) - uint64_t(step) * row;
    }
    // Rewrites every cell in the fewest bytes that hold them all and value at row
    // too (row may be the next one, about to be added).
    void widenFor(uint32_t row, int64_t value);

    // The form of the cells: row's value is base_ + step_ * row plus its distance,
    // width_ bytes, read through shift_ and mask_. The line starts at the first
    // value, or at 0 when the cells hold the values themselves (eight bytes).
    int64_t first_ = 0;
    int64_t base_ = 0;
    int64_t step_ = 0;
    int width_ = 0;
    int shift_ = 0;
    int64_t mask_ = 0;
    // The distances width_ bytes hold.
    int64_t lowest_ = 0;
    int64_t highest_ = 0;
    uint32_t size_ = 0;
    std::size_t expected_ = 0;
    std::vector<unsigned char> bytes_ = std::vector<unsigned char>(SpareBytes);
    FaultAhead faulted_;
};

} // namespace rec
