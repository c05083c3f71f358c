/*
 * Holds a recordset's client copy of the rows. load runs three steps in order: expectedRows, then
 * read, which touches only the connection, then open, which installs the rows. The change states
 * start empty and grow to one byte per row on the first non-clean state. The view is rebuilt from
 * filter, sort and states. Pending edits overlay stored values for readers, and originals keep a
 * row's database values from its first batch change until they are dropped.
 */
#include "RecordStore.h"

#include "Connection.h"
#include "Driver.h"
#include "Error.h"
#include "ReservedPages.h"
#include "RowSource.h"
#include "TableReference.h"
#include "TwoCoreScan.h"

#include <algorithm>
#include <limits>

namespace rec {

namespace {

// A table name stands for the whole table.
QString statementFor(const QString& source, const Driver& driver)
{
    // When the source parses as a valid table reference, the whole table is read, its name written
    // through the driver. Any other source is run as a statement as it stands.
    const TableReference table = TableReference::fromSource(source, false);
    return table.isValid() ? QStringLiteral("SELECT * FROM ") + table.sql(driver) : source;
}

} // namespace

uint32_t RecordStore::expectedRows(Connection& connection, const QString& source)
{
    const TableReference table = TableReference::fromSource(source, true);
    if (!table.isValid())
        return 0;
    Driver& driver = connection.driver();
    try {
        // The hint is clamped to 0 through INT32_MAX to fit the result. For example, -1 gives 0
        // and 5000000000 gives 2147483647.
        return uint32_t(std::clamp<qint64>(
            driver.rowCountHint(table.sql(driver)), 0, std::numeric_limits<int32_t>::max()));
    } catch (const Error&) {
        return 0; // the reading itself reports what is wrong with the source
    }
}

RowTable RecordStore::read(Connection& connection, const QString& source,
    const std::function<void(long)>& progress, uint32_t expectedRows)
{
    Driver& driver = connection.driver();
    // The statement takes no parameters.
    auto cursor = driver.query(statementFor(source, driver), {});
    RowTable table;
    table.load(*cursor, progress, expectedRows);
    return table;
}

void RecordStore::load(const std::shared_ptr<Connection>& connection, const QString& source,
    const std::function<void(long)>& progress)
{
    open(
        connection, source, read(*connection, source, progress, expectedRows(*connection, source)));
}

void RecordStore::open(
    std::shared_ptr<Connection> connection, const QString& source, RowTable&& rows)
{
    // Replacing the rows drops every state, original and edit that referred to the old ones. The
    // view is not rebuilt here, so the caller must call rebuildView before using it.
    table_ = std::move(rows);
    states_ = std::vector<uint8_t>();
    originals_.clear();
    clearEdit();
    writer_.prepare(table_, source);
    connection_ = std::move(connection);
    source_ = source;
    open_ = true;
}

// Closes the store without touching cursorType, lockType or cursorLocation, which keep their
// values across Close.
void RecordStore::reset()
{
    open_ = false;
    connection_.reset();
    source_.clear();
    table_.clear();
    view_.assign({});
    states_ = std::vector<uint8_t>();
    originals_.clear();
    clearEdit();
    writer_.clear();
    filterText.clear();
    sortText.clear();
    filter.reset();
    sortOrder = SortOrder();
}

void RecordStore::setState(uint32_t row, uint8_t state)
{
    // An empty vector already means every row is clean, so clearing a state on it does nothing.
    // The first other state allocates one byte per row, with spare room for rows appended later.
    if (states_.empty()) {
        if (state == RowClean)
            return;
        states_.reserve(withRoomToGrow(table_.rowCount()));
        states_.assign(table_.rowCount(), RowClean);
    }
    states_[row] = state;
}

void RecordStore::rebuildView(long keepRow)
{
    const uint32_t count = table_.rowCount();
    // Fast path: here a view index equals a row number, so keepRow serves directly as the
    // position. For example, keepRow 5 of 10 rows gives position 5.
    if (!filter && sortOrder.isEmpty() && states_.empty()) {
        // Every row, in table order: nothing to write down.
        view_.assignAll(count);
        if (keepRow >= 0 && uint32_t(keepRow) < count)
            view_.setPosition(keepRow);
        return;
    }
    // The old view's storage is reused.
    std::vector<uint32_t> rows = view_.takeStorage();
    const auto hidden = [this](uint32_t row) { return state(row) & (RowGone | RowPendingDelete); };
    if (filter) {
        // Room for every row at once instead of growing step by step: only the
        // pages the kept rows are written to are ever touched.
        rows.reserve(count);
        const RowPredicate& predicate = *filter;
        // With no states, no row can be hidden, so the predicate alone decides.
        if (states_.empty())
            TwoCoreScan::collect(
                count, [&predicate](uint32_t row) { return predicate.matches(row); }, rows);
        else
            TwoCoreScan::collect(
                count,
                [&predicate, &hidden](
                    uint32_t row) { return !hidden(row) && predicate.matches(row); },
                rows);
    } else {
        // Every row but the deleted ones: written in place, without a branch per row.
        // The storage keeps an eighth more room, not touched until used, so that
        // the rows of an Update seldom move it.
        if (rows.capacity() < count) {
            // Assigning an empty vector frees the short buffer before the larger one is reserved.
            rows = std::vector<uint32_t>();
            reserveToLoad(rows, count);
        }
        rows.resize(count);
        size_t kept = 0;
        // Each row is written at index kept, and kept advances only for visible rows. With rows 0
        // to 4 and row 2 deleted, row 3 overwrites slot 2, row 4 lands in slot 3, and the resize
        // to 4 leaves [0,1,3,4].
        for (uint32_t row = 0; row < count; ++row) {
            rows[kept] = row;
            kept += hidden(row) ? 0 : 1;
        }
        rows.resize(kept);
    }
    // Sorting runs after selection, so it orders only the rows that are kept.
    sortOrder.sort(rows, table_);
    view_.assign(std::move(rows));
    // keepRow is a table row here, looked up in the new view. If it was filtered out or hidden,
    // the position stays where assign left it.
    if (keepRow >= 0) {
        const long index = view_.indexOfRow(uint32_t(keepRow));
        if (index >= 0)
            view_.setPosition(index);
    }
}

uint32_t RecordStore::appendRow()
{
    // States grow with the table only once they exist; while empty, the new row counts as clean.
    const uint32_t row = table_.appendEmptyRow();
    if (!states_.empty())
        states_.push_back(RowClean);
    return row;
}

void RecordStore::appendRows(const RowSource& rows)
{
    // sourceColumn maps each table column to its index in the source, or -1 when the source lacks
    // it. Names are all checked before any row is added.
    const int count = table_.columnCount();
    std::vector<int> sourceColumn(size_t(count), -1);
    const QStringList& names = rows.columns();
    for (int i = 0; i < names.size(); ++i) {
        const int column = table_.indexOf(names.at(i));
        if (column < 0)
            throw Error(Error::ItemNotFound,
                QStringLiteral("Item cannot be found in the collection corresponding to the "
                               "requested name or ordinal: there is no field '%1'.")
                    .arg(names.at(i)));
        sourceColumn[size_t(column)] = i;
    }
    std::vector<QVariant> cells(static_cast<size_t>(count));
    // Texts the source lends go into text columns as they are.
    std::vector<const QString*> lentTexts(static_cast<size_t>(count));
    for (qsizetype row = 0; row < rows.rowCount(); ++row) {
        // Every cell is converted before the row is added, so a refused value
        // never leaves a row with some of its columns.
        for (int column = 0; column < count; ++column) {
            const int source = sourceColumn[size_t(column)];
            const ColumnData& target = table_.column(column);
            // A text column takes a text the source lends. When the source lends none (a null
            // pointer), the cell falls back to converting the source's value.
            const QString* lent = source >= 0 && target.kind() == StorageKind::Text
                ? rows.text(row, source)
                : nullptr;
            lentTexts[size_t(column)] = lent;
            // A column the source lacks gets null. A lent cell is left null here, since its text
            // travels in lentTexts.
            cells[size_t(column)]
                = source < 0 || lent ? QVariant() : target.converted(rows.value(row, source));
        }
        table_.appendConvertedRow(cells, lentTexts);
        if (!states_.empty())
            states_.push_back(RowClean);
    }
}

std::vector<uint32_t> RecordStore::pendingRows() const
{
    std::vector<uint32_t> rows;
    // With no states, the result is empty. Gone rows are skipped even when a pending bit is still
    // set on them.
    for (uint32_t row = 0; row < states_.size(); ++row) {
        const uint8_t state = states_[row];
        if ((state & (RowPendingInsert | RowPendingUpdate | RowPendingDelete))
            && !(state & RowGone))
            rows.push_back(row);
    }
    return rows;
}

void RecordStore::startEdit(int mode, uint32_t row)
{
    editMode = mode;
    editRow = row;
    // The edit buffers are sized to the column count with nothing marked, so edited can be indexed
    // by any column.
    editValues.assign(size_t(table_.columnCount()), QVariant());
    edited.assign(size_t(table_.columnCount()), false);
}

void RecordStore::clearEdit()
{
    editMode = 0;
    editValues.clear();
    edited.clear();
}

BaseTableWriter::ColumnValues RecordStore::editedValues() const
{
    BaseTableWriter::ColumnValues values;
    // Pairs each marked column with its new value, in column order.
    for (size_t i = 0; i < edited.size(); ++i) {
        if (edited[i])
            values.emplace_back(int(i), editValues[i]);
    }
    return values;
}

QVariant RecordStore::value(uint32_t row, int column) const
{
    // The overlay applies only to the row under edit, and only while an edit is open.
    if (editMode != 0 && row == editRow && edited[size_t(column)])
        return editValues[size_t(column)];
    return table_.value(row, column);
}

QVariant RecordStore::originalValue(uint32_t row, int column) const
{
    // Only rows changed under batch locking have originals. Every other row's stored value is
    // still the database value.
    const auto found = originals_.find(row);
    if (found != originals_.end())
        return found->second.at(column);
    return table_.value(row, column);
}

void RecordStore::keepOriginal(uint32_t row)
{
    // Only the first change records the originals, so later changes cannot overwrite the database
    // values.
    if (originals_.count(row))
        return;
    QVariantList values;
    for (int i = 0; i < table_.columnCount(); ++i)
        values.append(table_.value(row, i));
    originals_.emplace(row, std::move(values));
}

} // namespace rec
