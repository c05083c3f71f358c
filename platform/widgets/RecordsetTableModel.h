// Table model over a rec::Recordset: row i is the recordset's visible row i (after
// filter and sort), read on demand through valueAt; nothing is copied per row.
// Follows the recordset's row notifications; the heading shows the field names.
// Per-column value lists replace stored keys by texts for display.
#pragma once

#include "ColumnValueList.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace rec {
class Recordset;
}

namespace wdg {

class RecordsetTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit RecordsetTableModel(QObject* parent = nullptr);

    void setRecordset(rec::Recordset* recordset);
    rec::Recordset* recordset() const;

    QString columnName(int column) const; // empty outside the columns

    void setColumnList(int column, const KeyTextList& keyToText);
    void clearColumnList(int column);
    const ColumnValueList* columnList(int column) const; // null when the column has none

    // While suspended the model ignores single-row notifications (a scan appends
    // thousands of rows) and resets once on resume. Nests.
    void setNotificationsSuspended(bool suspended);
    bool notificationsSuspended() const { return suspensions_ > 0; }

    // Re-reads row and column counts and names; views start over.
    void reload();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the cell as text (value-list text where one applies); EditRole:
    // the stored value.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(
        int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Writes through Recordset::setValueAt. A refused write is undone, so that the
    // cell shows what is stored and later moves are not held up by it, and
    // writeFailed tells why.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    void writeFailed(long number, const QString& description);
    // The rows were rebuilt (open, requery, filter, sort) and the model was reset.
    void reloaded();

private:
    void onRowChanged(long viewRow);
    // count rows appeared in the view from viewRow on.
    void showInsertedRows(long viewRow, long count);
    void onRowRemoved(long viewRow);
    bool readable() const;
    void dropPendingEdit();
    bool rowInRecordset(int row) const;

    QPointer<rec::Recordset> recordset_;
    QStringList names_;
    int rows_ = 0;
    QHash<int, ColumnValueList> lists_;
    int suspensions_ = 0;
    bool missedChanges_ = false;
};

} // namespace wdg
