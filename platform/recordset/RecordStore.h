// Everything an open recordset holds: the rows read, their change states, the
// visible view with its cursor, the pending edit of the current row, and the
// writer that sends changes to the database. Recordset drives it and raises the
// notifications; this class never notifies anybody.
#pragma once

#include "BaseTableWriter.h"
#include "Enums.h"
#include "RowPredicate.h"
#include "RowTable.h"
#include "RowView.h"
#include "SortOrder.h"

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace rec {

class Connection;
class RowSource;

// Change state of a row, one byte per row. Pending states exist only under batch
// locking; Gone rows (deleted in the database, or added and then abandoned) never
// come back into the view.
enum RowState : uint8_t {
    RowClean = 0,
    RowPendingInsert = 1,
    RowPendingUpdate = 2,
    RowPendingDelete = 4,
    RowGone = 8
};

class RecordStore
{
public:
    // Offset between row numbers and bookmarks, so that bookmarks never collide
    // with the start values BookmarkCurrent, BookmarkFirst and BookmarkLast.
    static constexpr qint64 BookmarkBase = 3;

    void load(const std::shared_ptr<Connection>& connection, const QString& source,
        const std::function<void(long)>& progress);
    // The two halves of load. Reading touches nothing but the connection, so it may
    // run on another thread while nobody else uses that connection; expectedRows
    // sizes the storage once (see expectedRows below, 0 when unknown).
    static RowTable read(Connection& connection, const QString& source,
        const std::function<void(long)>& progress, uint32_t expectedRows);
    // About how many rows reading the source brings: the table's row count when the
    // source reads a whole table, otherwise 0 (unknown).
    static uint32_t expectedRows(Connection& connection, const QString& source);
    // The store holds the connection until reset.
    void open(std::shared_ptr<Connection> connection, const QString& source, RowTable&& rows);
    void reset();

    bool isOpen() const { return open_; }
    // The connection the rows were read over; null while closed.
    const std::shared_ptr<Connection>& connection() const { return connection_; }
    const QString& source() const { return source_; }
    // Settings chosen before Open keep their values across Close; Open may override them.
    int cursorType = OpenForwardOnly;
    int lockType = LockReadOnly;
    std::optional<int> cursorLocation; // the connection's until chosen

    RowTable& table() { return table_; }
    const RowTable& table() const { return table_; }
    RowView& view() { return view_; }
    const RowView& view() const { return view_; }
    BaseTableWriter& writer() { return writer_; }

    // Filter and sort; rebuilding keeps the cursor on keepRow when it stays visible.
    QString filterText;
    QString sortText;
    std::unique_ptr<RowPredicate> filter;
    SortOrder sortOrder;
    void rebuildView(long keepRow = -1);

    uint8_t state(uint32_t row) const { return states_.empty() ? uint8_t(RowClean) : states_[row]; }
    void setState(uint32_t row, uint8_t state);
    uint32_t appendRow();
    // Joins rows just written to the database to the client copy as if they had
    // been read: each goes to the end, clean, its cells matched to the columns by
    // name (columns the rows lack stay null). A name the table lacks raises Error
    // ItemNotFound before anything is added; a value that does not fit its column
    // raises Error WrongType, keeping the rows before it. The view is the caller's.
    void appendRows(const RowSource& rows);
    // Rows holding a pending change, in row order.
    std::vector<uint32_t> pendingRows() const;

    // The edit of the current row; editValues holds a value for each column marked in edited.
    int editMode = 0;
    uint32_t editRow = 0;
    std::vector<QVariant> editValues;
    std::vector<bool> edited;
    long rowBeforeAdd = -1; // row current before AddNew, to go back to on cancel
    void startEdit(int mode, uint32_t row);
    void clearEdit();
    BaseTableWriter::ColumnValues editedValues() const;

    // The value a reader sees: the pending edit, else the stored value.
    QVariant value(uint32_t row, int column) const;
    // The value as last read from or written to the database.
    QVariant originalValue(uint32_t row, int column) const;
    // Remembers a row's database values before its first batch change.
    void keepOriginal(uint32_t row);
    void dropOriginal(uint32_t row) { originals_.erase(row); }
    bool hasOriginal(uint32_t row) const { return originals_.count(row) != 0; }

private:
    bool open_ = false;
    std::shared_ptr<Connection> connection_;
    QString source_;
    RowTable table_;
    RowView view_;
    // Empty while every row is clean, as after reading; one byte a row from the
    // first change on.
    std::vector<uint8_t> states_;
    std::unordered_map<uint32_t, QVariantList> originals_;
    BaseTableWriter writer_;
};

} // namespace rec
