#include "RowView.h"

#include "ReservedPages.h"

#include <algorithm>

namespace rec {

void RowView::assign(std::vector<uint32_t> rows)
{
    rows_ = std::move(rows);
    position_ = rows_.empty() ? -1 : 0;
    currentRemoved_ = false;
}

std::vector<uint32_t> RowView::takeStorage()
{
    std::vector<uint32_t> storage = std::move(rows_);
    rows_.clear();
    storage.clear();
    position_ = -1;
    currentRemoved_ = false;
    return storage;
}

void RowView::appendRowsFromFirst(uint32_t first, uint32_t end)
{
    const size_t count = rows_.size() + (end > first ? end - first : 0);
    if (rows_.capacity() < count) {
        std::vector<uint32_t> grown;
        reserveToLoad(grown, count);
        grown.assign(rows_.begin(), rows_.end());
        rows_ = std::move(grown);
    }
    for (uint32_t row = first; row < end; ++row)
        rows_.push_back(row);
    setPosition(rows_.empty() ? -1 : 0);
}

long RowView::indexOfRow(uint32_t row) const
{
    // Callers mostly ask about the current row (an edit just saved), which needs no search.
    if (hasCurrent() && rows_[size_t(position_)] == row)
        return position_;
    const auto found = std::find(rows_.begin(), rows_.end(), row);
    return found == rows_.end() ? -1 : long(found - rows_.begin());
}

void RowView::setPosition(long index)
{
    position_ = std::clamp(index, -1L, size());
    currentRemoved_ = false;
}

void RowView::removeAt(long index)
{
    rows_.erase(rows_.begin() + index);
    if (index == position_)
        currentRemoved_ = true;
    else if (index < position_)
        --position_;
}

} // namespace rec
