#include "RecordsetExport.h"

#include "CellText.h"
#include "ColumnValueList.h"
#include "GridTextWriter.h"
#include "recordset/Enums.h"
#include "recordset/RecordStore.h"
#include "recordset/Recordset.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

namespace wdg {

namespace {

// Writes one column's cell of a stored row.
class CellSource
{
public:
    virtual ~CellSource() = default;
    virtual void write(uint32_t row, GridTextWriter& writer) = 0;
};

// Any column: the value as the grid shows it.
class ShownValue : public CellSource
{
public:
    ShownValue(const rec::RecordStore& store, int field, const ColumnValueList* list)
        : store_(store)
        , field_(field)
        , list_(list)
    { }

    void write(uint32_t row, GridTextWriter& writer) override
    {
        writer.writeUtf8Cell(CellText::shown(store_.value(row, field_), list_).toUtf8());
    }

private:
    const rec::RecordStore& store_;
    int field_;
    const ColumnValueList* list_;
};

// A text column without a value list: the stored UTF-8. Texts beyond 7 bits take
// the trip through QString the grid takes, so malformed bytes read the same.
class StoredText : public CellSource
{
public:
    explicit StoredText(const rec::ColumnData& data)
        : data_(data)
    { }

    void write(uint32_t row, GridTextWriter& writer) override
    {
        if (data_.isNull(row)) {
            writer.writeUtf8Cell(QByteArrayView());
            return;
        }
        const uint32_t id = data_.textId(row);
        if (data_.pool().isAscii(id))
            writer.writeUtf8Cell(data_.pool().at(id));
        else
            writer.writeUtf8Cell(QString::fromUtf8(data_.pool().at(id)).toUtf8());
    }

private:
    const rec::ColumnData& data_;
};

// An integer column, with or without a value list. Keys of the list that are
// whole numbers a double holds exactly are found by integer; the list decides
// for anything else, as it does for the grid.
class StoredInteger : public CellSource
{
public:
    StoredInteger(const rec::ColumnData& data, const ColumnValueList* list)
        : data_(data)
        , list_(list)
    {
        if (!list_)
            return;
        nullText_ = CellText::shown(QVariant(), list_).toUtf8();
        const KeyTextList& entries = list_->entries();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const QVariant& key = entries.at(i).first;
            if (key.isNull() || !ColumnValueList::isNumber(key))
                continue;
            const double number = key.toDouble();
            if (std::abs(number) <= double(ExactLimit) && number == std::trunc(number))
                texts_.emplace(int64_t(number), entries.at(i).second.toUtf8());
        }
    }

    void write(uint32_t row, GridTextWriter& writer) override
    {
        if (data_.isNull(row)) {
            writer.writeUtf8Cell(list_ ? QByteArrayView(nullText_) : QByteArrayView());
            return;
        }
        const int64_t value = data_.integer(row);
        if (list_) {
            if (value < -ExactLimit || value > ExactLimit) {
                writer.writeUtf8Cell(CellText::shown(qlonglong(value), list_).toUtf8());
                return;
            }
            const auto found = texts_.find(value);
            if (found != texts_.end()) {
                writer.writeUtf8Cell(QByteArrayView(found->second));
                return;
            }
        }
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        writer.writeUtf8Cell(QByteArrayView(digits, end - digits));
    }

private:
    // Every integer up to 2^53 has a double of its own.
    static constexpr int64_t ExactLimit = int64_t(1) << 53;

    const rec::ColumnData& data_;
    const ColumnValueList* list_;
    QByteArray nullText_;
    std::unordered_map<int64_t, QByteArray> texts_; // first entry of a key wins
};

std::unique_ptr<CellSource> sourceFor(
    const rec::RecordStore& store, const RecordsetExport::Column& column)
{
    const rec::ColumnData& data = store.table().column(column.field);
    if (data.kind() == rec::StorageKind::Text && !column.list)
        return std::make_unique<StoredText>(data);
    if (data.kind() == rec::StorageKind::Integer && data.type() != rec::TypeBoolean)
        return std::make_unique<StoredInteger>(data, column.list);
    return std::make_unique<ShownValue>(store, column.field, column.list);
}

} // namespace

bool RecordsetExport::writeRows(rec::Recordset& recordset, long rows, const QList<Column>& columns,
    GridTextWriter& writer, const Progress& progress)
{
    const rec::RecordStore& store = recordset.store();
    const bool open = recordset.State() == rec::StateOpen;
    const long stored = open ? std::min(rows, recordset.RecordCount()) : 0;
    std::vector<std::unique_ptr<CellSource>> fromStorage;
    std::vector<std::unique_ptr<CellSource>> fromValues;
    if (open) {
        for (const Column& column : columns) {
            fromStorage.push_back(sourceFor(store, column));
            fromValues.push_back(std::make_unique<ShownValue>(store, column.field, column.list));
        }
    }
    for (long viewRow = 0; viewRow < rows; ++viewRow) {
        if (progress && viewRow % ProgressEveryRows == 0 && viewRow > 0 && !progress(viewRow, rows))
            return false;
        if (viewRow >= stored) {
            for (qsizetype i = 0; i < columns.size(); ++i)
                writer.writeUtf8Cell(QByteArrayView());
            writer.endRow();
            continue;
        }
        const uint32_t row = store.view().rowAt(viewRow);
        // The row being edited shows its pending values.
        const auto& cells = store.editMode != 0 && row == store.editRow ? fromValues : fromStorage;
        for (const auto& cell : cells)
            cell->write(row, writer);
        writer.endRow();
    }
    return true;
}

} // namespace wdg
