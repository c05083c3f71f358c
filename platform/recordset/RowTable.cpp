/*
 * Fills a RowTable's columns. load reads every row from a cursor: text columns go to a TextFeed on
 * a second thread while this thread appends the other cells, and every column is finished once the
 * cursor ends. The append methods add one row to every column and return its index. Each path
 * throws before rows_ would reach the largest uint32_t.
 */
#include "RowTable.h"

#include "Error.h"
#include "TextFeed.h"

#include <limits>

namespace rec {

namespace {
// Progress is reported every 65,536 rows, not on each row.
constexpr long ProgressEvery = 65536;
}

void RowTable::clear()
{
    infos_.clear();
    columns_.clear();
    rows_ = 0;
}

void RowTable::load(
    ResultCursor& cursor, const std::function<void(long)>& progress, uint32_t expectedRows)
{
    clear();
    const int count = cursor.columnCount();
    for (int i = 0; i < count; ++i) {
        infos_.append(cursor.column(i));
        columns_.emplace_back(infos_.last().type);
        // A zero expectedRows leaves the columns to grow as rows arrive.
        if (expectedRows)
            columns_.back().reserve(expectedRows);
    }
    // Texts are kept on a second thread; this one reads the other cells.
    std::vector<int> othersRead;
    std::vector<TextFeed::Source> textsRead;
    for (int i = 0; i < count; ++i) {
        if (columns_[size_t(i)].kind() == StorageKind::Text)
            textsRead.push_back({ i, &columns_[size_t(i)] });
        else
            othersRead.push_back(i);
    }
    TextFeed texts(std::move(textsRead));
    while (cursor.next()) {
        // The check runs before the row is appended, so rows_ never goes past one below the
        // uint32_t maximum.
        if (rows_ == std::numeric_limits<uint32_t>::max() - 1)
            throw Error(Error::ProviderError, QStringLiteral("Too many rows to hold in memory."));
        for (int i : othersRead)
            columns_[size_t(i)].appendFrom(cursor, i);
        texts.add(cursor);
        ++rows_;
        if (progress && rows_ % ProgressEvery == 0)
            progress(long(rows_));
    }
    // The feed is finished before any column is, since the text columns are written on the other
    // thread until then.
    texts.finish();
    for (ColumnData& column : columns_)
        column.finishLoading();
}

int RowTable::indexOf(const QString& name) const
{
    for (int i = 0; i < infos_.size(); ++i) {
        if (infos_.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

uint32_t RowTable::appendConvertedRow(
    const std::vector<QVariant>& cells, const std::vector<const QString*>& lentTexts)
{
    if (rows_ == std::numeric_limits<uint32_t>::max() - 1)
        throw Error(Error::ProviderError, QStringLiteral("Too many rows to hold in memory."));
    for (size_t i = 0; i < columns_.size(); ++i) {
        // An empty lentTexts means no texts were lent. Otherwise it holds one entry per column,
        // with null where the cell must be converted instead.
        if (!lentTexts.empty() && lentTexts[i])
            columns_[i].appendString(*lentTexts[i]);
        else
            columns_[i].appendConverted(cells[i]);
    }
    // The post-increment returns the new row's index, so the first row appended to an empty table
    // is 0.
    return rows_++;
}

uint32_t RowTable::appendEmptyRow()
{
    for (ColumnData& column : columns_)
        column.appendNull();
    return rows_++;
}

} // namespace rec
