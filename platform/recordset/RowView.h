// The visible rows (after filter and sort) as row numbers of a RowTable, and the
// cursor over them. position() is -1 before the first row (BOF) and size() after
// the last (EOF); an empty view is both. A deleted current row leaves the cursor
// "between" rows: it stays at the index the next row moved into.
// While every row shows in table order (no filter, no sort, nothing removed), the
// view is the identity and keeps no row numbers at all; the first change that
// breaks that order writes them out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace rec {

class RowView
{
public:
    // New rows; the cursor goes to the first of them (BOF/EOF when none).
    void assign(std::vector<uint32_t> rows);
    // Rows 0 .. count - 1 in that order; the cursor goes to the first.
    void assignAll(uint32_t count);
    // Empties the view and hands its storage over, so that the next assign can
    // reuse it rather than ask for as much memory again.
    std::vector<uint32_t> takeStorage();

    long size() const { return identity_ ? long(identityCount_) : long(rows_.size()); }
    uint32_t rowAt(long index) const { return identity_ ? uint32_t(index) : rows_[size_t(index)]; }
    // Index of a row in the view, or -1 when it is not visible.
    long indexOfRow(uint32_t row) const;

    long position() const { return position_; }
    void setPosition(long index);
    bool bof() const { return position_ < 0 || size() == 0; }
    bool eof() const { return position_ >= size() || size() == 0; }
    // True when the cursor stands on a visible row that was not removed.
    bool hasCurrent() const { return !bof() && !eof() && !currentRemoved_; }
    bool currentRemoved() const { return currentRemoved_; }
    uint32_t currentRow() const { return rowAt(position_); }

    void append(uint32_t row);
    // Adds the rows [first, end) after the last and puts the cursor on the first
    // row. Storage that must grow takes an eighth more, as a loaded table does.
    void appendRowsFromFirst(uint32_t first, uint32_t end);
    // Takes the row at index out; when it was current, the cursor marks it removed.
    void removeAt(long index);

private:
    // Writes out the row numbers of an identity view.
    void writeOut();

    std::vector<uint32_t> rows_;
    bool identity_ = false;
    uint32_t identityCount_ = 0;
    long position_ = -1;
    bool currentRemoved_ = false;
};

} // namespace rec
