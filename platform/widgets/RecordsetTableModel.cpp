/*
 * Presents a recordset as a flat table model whose row count and column names are cached in rows_
 * and names_ and rebuilt by reload. Each data call fetches the cell from the recordset and formats
 * it through CellText with the column's value list. Recordset signals adjust the cached count row
 * by row; while suspensions_ is above zero they only set missedChanges_, and the last resume
 * replaces them with one reload. Edits go through setData, and a refused write cancels the pending
 * edit and reports through writeFailed.
 */
#include "RecordsetTableModel.h"

#include "CellText.h"
#include "recordset/Enums.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"

namespace wdg {

RecordsetTableModel::RecordsetTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

rec::Recordset* RecordsetTableModel::recordset() const
{
    return recordset_;
}

void RecordsetTableModel::setRecordset(rec::Recordset* recordset)
{
    if (recordset_ == recordset)
        return;
    // Drops every connection from the old recordset to this model, so its signals stop arriving
    // before the new one is wired.
    if (recordset_)
        disconnect(recordset_, nullptr, this, nullptr);
    recordset_ = recordset;
    if (recordset_) {
        connect(recordset_, &rec::Recordset::rowsReset, this, &RecordsetTableModel::reload);
        connect(recordset_, &rec::Recordset::rowChanged, this, &RecordsetTableModel::onRowChanged);
        connect(recordset_, &rec::Recordset::rowsAppended, this,
            [this](long firstViewRow, long count) { showInsertedRows(firstViewRow, count); });
        connect(recordset_, &rec::Recordset::rowInserted, this,
            [this](long viewRow) { showInsertedRows(viewRow, 1); });
        connect(recordset_, &rec::Recordset::rowRemoved, this, &RecordsetTableModel::onRowRemoved);
        // Resets the model when the recordset is destroyed, so views do not keep its old rows and
        // columns.
        connect(recordset_, &QObject::destroyed, this, &RecordsetTableModel::reload);
    }
    reload();
}

bool RecordsetTableModel::readable() const
{
    return recordset_ && recordset_->State() == rec::StateOpen;
}

void RecordsetTableModel::reload()
{
    beginResetModel();
    names_.clear();
    rows_ = 0;
    if (readable()) {
        const int fields = recordset_->FieldCount();
        for (int i = 0; i < fields; ++i)
            names_.append(recordset_->Fields(i).Name());
        // The count is cached; later changes reach it only through the row signals or another
        // reload.
        rows_ = int(recordset_->RecordCount());
    }
    // The reset covers every change missed while suspended.
    missedChanges_ = false;
    endResetModel();
    emit reloaded();
}

void RecordsetTableModel::setNotificationsSuspended(bool suspended)
{
    if (suspended) {
        ++suspensions_;
        return;
    }
    // An unmatched resume at zero is ignored. After two suspends, the first resume leaves the
    // count at 1 and does nothing; the second reaches 0 and reloads only if a notification was
    // missed.
    if (suspensions_ == 0 || --suspensions_ > 0)
        return;
    if (missedChanges_)
        reload();
}

QString RecordsetTableModel::columnName(int column) const
{
    return names_.value(column);
}

void RecordsetTableModel::setColumnList(int column, const KeyTextList& keyToText)
{
    // Replaces any list already set for the column. A column outside the current ones keeps its
    // list for later use, with no signal.
    lists_.insert(column, ColumnValueList(keyToText));
    if (column >= 0 && column < columnCount() && rows_ > 0)
        emit dataChanged(index(0, column), index(rows_ - 1, column));
}

void RecordsetTableModel::clearColumnList(int column)
{
    if (lists_.remove(column) > 0 && column >= 0 && column < columnCount() && rows_ > 0)
        emit dataChanged(index(0, column), index(rows_ - 1, column));
}

const ColumnValueList* RecordsetTableModel::columnList(int column) const
{
    const auto found = lists_.constFind(column);
    // The pointer is into the hash, so it should not be kept across setColumnList or
    // clearColumnList.
    return found == lists_.cend() ? nullptr : &*found;
}

int RecordsetTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int RecordsetTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(names_.size());
}

bool RecordsetTableModel::rowInRecordset(int row) const
{
    // While notifications are held back the recordset may have fewer rows than the view.
    return readable() && row >= 0 && row < rows_ && row < recordset_->RecordCount();
}

QVariant RecordsetTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.column() >= columnCount() || !rowInRecordset(index.row()))
        return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    QVariant value;
    // A recordset error for this cell shows as an empty cell instead of reaching the view.
    try {
        value = recordset_->valueAt(index.row(), index.column());
    } catch (const rec::Error&) {
        return {};
    }
    if (role == Qt::EditRole)
        return value;
    return CellText::shown(value, columnList(index.column()));
}

QVariant RecordsetTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (role == Qt::DisplayRole)
            return columnName(section);
        if (role == Qt::InitialSortOrderRole)
            return int(Qt::AscendingOrder);
        return {};
    }
    // Row headings count from 1.
    if (role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags RecordsetTableModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && readable() && recordset_->LockType() != rec::LockReadOnly)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool RecordsetTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !rowInRecordset(index.row()))
        return false;
    try {
        recordset_->setValueAt(index.row(), index.column(), value);
    } catch (const rec::Error& error) {
        // The pending edit is cancelled before the signal, so listeners find the stored value back
        // in place.
        dropPendingEdit();
        emit writeFailed(error.number(), error.description());
        return false;
    }
    return true;
}

void RecordsetTableModel::dropPendingEdit()
{
    // There is nothing to cancel when the recordset is closed or no edit is pending.
    if (!readable() || recordset_->EditMode() == rec::EditNone)
        return;
    try {
        recordset_->CancelUpdate();
    } catch (const rec::Error&) {
        // Only a listener that refuses the undo keeps the edit; it then owns it.
    }
}

void RecordsetTableModel::onRowChanged(long viewRow)
{
    if (notificationsSuspended()) {
        missedChanges_ = true;
        return;
    }
    if (viewRow >= 0 && viewRow < rows_ && columnCount() > 0)
        emit dataChanged(index(int(viewRow), 0), index(int(viewRow), columnCount() - 1));
}

void RecordsetTableModel::showInsertedRows(long viewRow, long count)
{
    if (notificationsSuspended()) {
        missedChanges_ = true;
        return;
    }
    if (count <= 0)
        return;
    // The position is clamped to the current rows: viewRow 500 with 100 rows inserts at 100, and
    // viewRow -3 inserts at 0.
    const int row = int(qBound(0L, viewRow, long(rows_)));
    beginInsertRows({}, row, row + int(count) - 1);
    rows_ += int(count);
    endInsertRows();
}

void RecordsetTableModel::onRowRemoved(long viewRow)
{
    if (notificationsSuspended()) {
        missedChanges_ = true;
        return;
    }
    // Rows outside the cached range are ignored, because the view never had them.
    if (viewRow < 0 || viewRow >= rows_)
        return;
    beginRemoveRows({}, int(viewRow), int(viewRow));
    --rows_;
    endRemoveRows();
}

} // namespace wdg
