// An unbound grid of text cells that the user fills in with keyboard and mouse,
// such as a list of search criteria. Row 0 and column 0 are fixed: they head the
// rows and columns, stay in view and cannot be edited. A column may carry a
// drop-down list or a button in every cell (GridListText); pressing a cell's
// button reports that cell. Rows and columns are counted with the fixed ones,
// so cell (1, 1) is the first that can be edited.
#pragma once

#include "GridListText.h"

#include <QHash>
#include <QTableWidget>

namespace wdg {

class TextGrid : public QTableWidget
{
    Q_OBJECT
public:
    // A grid of the heading row and column only.
    explicit TextGrid(QWidget* parent = nullptr);

    // Counts with the fixed row and column; at least 1 each. A new row's cells are
    // empty; a removed row takes its texts with it.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int columns);

    // The current cell; 0 when there is none.
    int Row() const;
    int Col() const;
    // Makes a cell that can be edited current; others raise SubscriptOutOfRange.
    void setCurrentCell(int row, int column);

    // Cells outside the grid raise rec::Error SubscriptOutOfRange.
    QString TextMatrix(int row, int column) const;
    void setTextMatrix(int row, int column, const QString& text);

    // The list of a column that can be edited, in the "a|b|c|" syntax, or "..."
    // for a button in each cell; an empty text removes either.
    QString ColComboList(int column) const;
    void setColComboList(int column, const QString& list);
    using QTableWidget::edit;
    GridListText columnList(int column) const;

    void setColWidth(int column, int pixels);
    int ColWidth(int column) const;

    // Removes one row that can be edited; the fixed row raises SubscriptOutOfRange.
    void RemoveItem(int row);
    // Empties every cell that can be edited; headings stay.
    void clearEditableCells();

    // Where a cell's button is drawn, in viewport coordinates; empty when the cell
    // has none.
    QRect cellButtonRect(int row, int column) const;

signals:
    void cellButtonClicked(int row, int column);
    void currentCellChanged();

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void requireCell(int row, int column) const;
    bool hasCellButton(const QModelIndex& index) const;
    void fillHeadingItems();

    QString corner_;
    QHash<int, GridListText> lists_; // by grid column (fixed column counted)
    QPersistentModelIndex pressedButton_;
};

} // namespace wdg
