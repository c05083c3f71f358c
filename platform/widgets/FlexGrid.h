// The library grid: a table view bound to a rec::Recordset. Row 0 of TextMatrix is
// the heading (field names), data rows follow from 1. Clicking a heading sorts the
// recordset by that column (again: descending); headings can be dragged to new
// places; users select cells and ranges freely but cannot resize rows or columns.
// The grid's current row and the recordset's current row follow each other.
// During long work that appends many rows, setViewSuspended(true) keeps the view
// still; setViewSuspended(false) reloads it once.
#pragma once

#include "ColumnValueList.h"
#include "GridTextWriter.h"
#include "RecordsetExport.h"

#include <QPixmap>
#include <QTableView>

namespace rec {
class Recordset;
}

namespace wdg {

class RecordsetTableModel;

class FlexGrid : public QTableView
{
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);

    // Binds the grid; it re-reads whenever the recordset's rows are rebuilt.
    void setRecordset(rec::Recordset* recordset);
    rec::Recordset* recordset() const;
    RecordsetTableModel* tableModel() const { return model_; }

    void setColumnList(int column, const KeyTextList& keyToText);
    void clearColumnList(int column);

    // Logical column of the current cell; without rows, the column last made current.
    int Col() const;
    int Row() const; // TextMatrix row of the current cell (data row + 1), 0 when none
    // Move the current cell; values outside the grid raise rec::Error SubscriptOutOfRange.
    void setCol(int column);
    void setRow(int row); // 1 is the first data row
    int Rows() const; // heading row plus data rows
    int Cols() const;
    // Row 0: the column name; rows 1..: the cell as shown. Logical column numbers.
    // rec::Error SubscriptOutOfRange outside the grid.
    QString TextMatrix(int row, int column) const;
    QString ColumnName(int column) const;

    void setBackgroundPicture(const QPixmap& picture);
    const QPixmap& backgroundPicture() const { return picture_; }

    void setViewSuspended(bool suspended);

    // Clicking a heading sorts by that column: 1 switches it on (a new grid's
    // setting), 0 off; any other value counts as on.
    int headerSorting() const { return headerSorting_; }
    void setHeaderSorting(int enabled);
    // One row at a time is selected, always whole.
    void setWholeRowSelection(bool wholeRows);
    // No cell can be edited; moving and selecting work as before.
    void setReadOnly(bool readOnly);

    // Writes the heading row, then every row in the current order, columns in their
    // visual order, cells as shown. The file is replaced whole or left untouched;
    // a failure raises rec::Error PathFileAccessError naming the file and the reason.
    // False, with the file untouched, when progress stopped the export.
    bool saveGrid(
        const QString& path, ExportKind kind, const RecordsetExport::Progress& progress = {}) const;

    // Column widths from the heading and a bounded sample of rows, each at most a
    // third of the grid (but never narrower than its heading), so that one long
    // text cannot push the other columns out of sight.
    void sizeColumnsToContents();
    void sizeColumnToContents(int column);
    // The tool tip of a cell (view row and column): its whole text when the
    // column is too narrow for it, else empty (the grid's own tool tip shows).
    QString cellToolTip(const QModelIndex& index) const;

signals:
    // A mouse button was released over the grid (cells or heading), position in the
    // grid's own coordinates.
    void mouseReleased(Qt::MouseButton button, QPoint posInGrid);
    // A sort, move or cell edit was refused by the recordset.
    void recordsetError(long number, const QString& description);
    // The current cell changed, by a click, a key or by following the recordset.
    void currentCellChanged();
    // The rows were read again from the recordset (open, requery, filter, sort).
    void rowsReread();

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool viewportEvent(QEvent* event) override;

private:
    void moveRecordsetToCurrentRow();
    void onReloaded();
    void onHeadingClicked(int logicalColumn);
    void showSortOrderOfRecordset();
    void followRecordsetRow();
    void applyBackgroundPalette();
    void fitRowsToFont();
    void rememberColumnOrder();
    void restoreColumnOrder();
    // The width sizeColumnToContents() gives column, from the rows of firstRow up
    // to endRow that lie within the sample.
    int fittedWidth(int column, int firstRow, int endRow) const;
    // Rows added among the sampled ones widen the columns they do not fit,
    // and never narrow one the user widened.
    void widenColumnsToRows(int firstRow, int lastRow);

    RecordsetTableModel* model_;
    QPixmap picture_;
    bool followingRecordset_ = false;
    int suspensions_ = 0;
    int headerSorting_ = 1;
    // The column last made current; it outlives the current cell, which a reload
    // or a filter without rows takes away.
    int currentColumn_ = 0;
    // Column names and their visual order before a reload, so that columns the
    // user dragged stay put when the rows are rebuilt (sort, filter, requery).
    QStringList namesBeforeReload_;
    QList<int> orderBeforeReload_;
};

} // namespace wdg
