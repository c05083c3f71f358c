// Every row a query returned, column by column. Rows are numbered from 0 in read
// order and keep their number for the table's life (new rows go to the end), so a
// row number is a stable identity; removal is recorded by the owner, not here.
#pragma once

#include "ColumnData.h"
#include "Driver.h"

#include <QList>
#include <functional>
#include <vector>

namespace rec {

class RowTable
{
public:
    // Reads every row of the cursor; progress(rowsSoFar) is called now and then.
    // The texts are kept in their columns on a second thread meanwhile (TextFeed).
    // expectedRows, when known, sizes the storage once (more or fewer rows still fit).
    void load(
        ResultCursor& cursor, const std::function<void(long)>& progress, uint32_t expectedRows = 0);
    void clear();

    int columnCount() const { return int(infos_.size()); }
    const ColumnInfo& info(int column) const { return infos_.at(column); }
    const ColumnData& column(int column) const { return columns_[size_t(column)]; }
    ColumnData& column(int column) { return columns_[size_t(column)]; }
    // Case-insensitive; -1 when there is no such column.
    int indexOf(const QString& name) const;

    uint32_t rowCount() const { return rows_; }
    uint32_t appendEmptyRow();
    // Appends a row of values already converted to each column's type, one per
    // column; where lentTexts (empty, or one per column) holds a text, that text
    // goes into its text column instead.
    uint32_t appendConvertedRow(
        const std::vector<QVariant>& cells, const std::vector<const QString*>& lentTexts = {});
    QVariant value(uint32_t row, int column) const { return columns_[size_t(column)].value(row); }
    void setValue(uint32_t row, int column, const QVariant& value)
    {
        columns_[size_t(column)].setValue(row, value);
    }

private:
    QList<ColumnInfo> infos_;
    std::vector<ColumnData> columns_;
    uint32_t rows_ = 0;
};

} // namespace rec
