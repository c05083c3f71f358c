/*
 * Holds the visible rows either as a bare count standing for rows 0 .. count - 1 or as explicit
 * row numbers, together with a cursor index. Any change that could break table order first calls
 * writeOut, so that size and rowAt give the same answers in either form. Both assign functions
 * reset the cursor to the first row, or to -1 when empty.
 */
#include "RowView.h"

#include "ReservedPages.h"

#include <algorithm>
#include <numeric>

namespace rec {

void RowView::assign(std::vector<uint32_t> rows)
{
    rows_ = std::move(rows);
    identity_ = false;
    identityCount_ = 0;
    position_ = rows_.empty() ? -1 : 0;
    currentRemoved_ = false;
}

void RowView::assignAll(uint32_t count)
{
    rows_ = std::vector<uint32_t>();
    identity_ = true;
    identityCount_ = count;
    position_ = count == 0 ? -1 : 0;
    currentRemoved_ = false;
}

std::vector<uint32_t> RowView::takeStorage()
{
    std::vector<uint32_t> storage = std::move(rows_);
    // A moved-from vector is valid but unspecified; clearing makes the view surely empty.
    rows_.clear();
    storage.clear();
    identity_ = false;
    identityCount_ = 0;
    position_ = -1;
    currentRemoved_ = false;
    return storage;
}

void RowView::appendRowsFromFirst(uint32_t first, uint32_t end)
{
    // Rows that continue right after the identity's last keep it the identity: a count of 5 with
    // [5, 8) becomes 8, storing nothing.
    if (identity_ && first == identityCount_) {
        identityCount_ = std::max(first, end);
    } else {
        writeOut();
        const size_t count = rows_.size() + (end > first ? end - first : 0);
        // The reserved copy takes the place of push_back's own growth.
        if (rows_.capacity() < count) {
            std::vector<uint32_t> grown;
            reserveToLoad(grown, count);
            grown.assign(rows_.begin(), rows_.end());
            rows_ = std::move(grown);
        }
        for (uint32_t row = first; row < end; ++row)
            rows_.push_back(row);
    }
    setPosition(size() == 0 ? -1 : 0);
}

long RowView::indexOfRow(uint32_t row) const
{
    if (identity_)
        return row < identityCount_ ? long(row) : -1;
    // Callers mostly ask about the current row (an edit just saved), which needs no search.
    if (hasCurrent() && rows_[size_t(position_)] == row)
        return position_;
    const auto found = std::find(rows_.begin(), rows_.end(), row);
    return found == rows_.end() ? -1 : long(found - rows_.begin());
}

void RowView::setPosition(long index)
{
    // -1 stands for BOF and size() for EOF; any other index is pulled to the nearer of the two.
    position_ = std::clamp(index, -1L, size());
    currentRemoved_ = false;
}

void RowView::append(uint32_t row)
{
    if (identity_ && row == identityCount_) {
        ++identityCount_;
        return;
    }
    writeOut();
    rows_.push_back(row);
}

void RowView::removeAt(long index)
{
    writeOut();
    // index must lie in [0, size()). A removed current keeps its index, which now holds the next
    // row.
    rows_.erase(rows_.begin() + index);
    if (index == position_)
        currentRemoved_ = true;
    else if (index < position_)
        --position_;
}

void RowView::writeOut()
{
    if (!identity_)
        return;
    // A count of 3 becomes {0, 1, 2}.
    rows_.resize(identityCount_);
    std::iota(rows_.begin(), rows_.end(), uint32_t(0));
    identity_ = false;
    identityCount_ = 0;
}

} // namespace rec
