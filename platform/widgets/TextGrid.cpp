/*
 * Maps a grid whose row 0 and column 0 are headings onto a QTableWidget. Every accessor converts
 * grid coordinates to table ones and raises rec::Error for cells outside the grid. Column lists
 * live in lists_, keyed by grid column, and the delegate reads them through columnList to choose
 * how each cell is drawn and edited. A mouse press records which cell button went down in
 * pressedButton_, and the release checks against it before emitting cellButtonClicked; the space
 * bar emits the same signal for the current cell.
 */
#include "TextGrid.h"

#include "TextGridDelegate.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

namespace wdg {

// The heading row is the horizontal header and the heading column the vertical
// one, so both stay in view; cell (row, column) of the grid is item (row - 1,
// column - 1) of the table.

TextGrid::TextGrid(QWidget* parent)
    : QTableWidget(parent)
{
    // The delegate is parented to the grid, so the grid owns it.
    setItemDelegate(new TextGridDelegate(this));
    setSelectionMode(SingleSelection);
    setSelectionBehavior(SelectItems);
    setEditTriggers(DoubleClicked | SelectedClicked | EditKeyPressed | AnyKeyPressed);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setHighlightSections(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setHighlightSections(false);
    // Heading rows are fixed at the font's line height plus eight pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
}

int TextGrid::Rows() const
{
    // Adds one for the heading row, which is the horizontal header and not a table row: a table of
    // 3 rows reports 4.
    return rowCount() + 1;
}

void TextGrid::setRows(int rows)
{
    // Counts below 1 clamp to 1, so setRows(0) leaves 0 table rows and only the heading row.
    // setTextMatrix writes through the header items directly, so every new section needs an item.
    setRowCount(qMax(rows, 1) - 1);
    fillHeadingItems();
}

int TextGrid::Cols() const
{
    return columnCount() + 1;
}

void TextGrid::setCols(int columns)
{
    setColumnCount(qMax(columns, 1) - 1);
    fillHeadingItems();
    // Drops the lists of columns that no longer exist; Cols() is already the new count, so
    // setCols(3) removes lists keyed 3 and above.
    for (auto it = lists_.begin(); it != lists_.end();)
        it = it.key() >= Cols() ? lists_.erase(it) : std::next(it);
}

// Without an item of their own, headings would show row and column numbers.
void TextGrid::fillHeadingItems()
{
    for (int row = 0; row < rowCount(); ++row)
        if (!verticalHeaderItem(row))
            setVerticalHeaderItem(row, new QTableWidgetItem());
    for (int column = 0; column < columnCount(); ++column)
        if (!horizontalHeaderItem(column))
            setHorizontalHeaderItem(column, new QTableWidgetItem());
}

int TextGrid::Row() const
{
    // Converts to grid numbering; 0 can mean "none" because a heading cell can never be current.
    return currentIndex().isValid() ? currentIndex().row() + 1 : 0;
}

int TextGrid::Col() const
{
    return currentIndex().isValid() ? currentIndex().column() + 1 : 0;
}

void TextGrid::setCurrentCell(int row, int column)
{
    requireCell(row, column);
    // Heading cells pass requireCell but cannot be made current.
    if (row == 0 || column == 0)
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    QTableWidget::setCurrentCell(row - 1, column - 1);
}

void TextGrid::requireCell(int row, int column) const
{
    // Valid grid coordinates run from 0 to Rows() - 1 and from 0 to Cols() - 1, headings included.
    if (row < 0 || row >= Rows() || column < 0 || column >= Cols())
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
}

QString TextGrid::TextMatrix(int row, int column) const
{
    requireCell(row, column);
    const QTableWidgetItem* cell = nullptr;
    // The corner has no header item, so its text is kept in corner_.
    if (row == 0 && column == 0)
        return corner_;
    if (row == 0)
        cell = horizontalHeaderItem(column - 1);
    else if (column == 0)
        cell = verticalHeaderItem(row - 1);
    else
        cell = item(row - 1, column - 1);
    // A cell never written has no item and reads as empty.
    return cell ? cell->text() : QString();
}

void TextGrid::setTextMatrix(int row, int column, const QString& text)
{
    requireCell(row, column);
    if (row == 0 && column == 0) {
        corner_ = text;
    } else if (row == 0) {
        horizontalHeaderItem(column - 1)->setText(text);
    } else if (column == 0) {
        verticalHeaderItem(row - 1)->setText(text);
    } else if (QTableWidgetItem* cell = item(row - 1, column - 1)) {
        cell->setText(text);
    } else {
        // A cell gets its item on its first write.
        setItem(row - 1, column - 1, new QTableWidgetItem(text));
    }
}

QString TextGrid::ColComboList(int column) const
{
    return columnList(column).text();
}

GridListText TextGrid::columnList(int column) const
{
    // A column without a list yields a default-constructed GridListText.
    return lists_.value(column);
}

void TextGrid::setColComboList(int column, const QString& list)
{
    // Row 0 is always in range, so only the column is checked here.
    requireCell(0, column);
    if (column == 0)
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    if (list.isEmpty())
        lists_.remove(column);
    else
        lists_.insert(column, GridListText(list));
    // Repaints so a button column shows or loses its buttons at once.
    viewport()->update();
}

void TextGrid::setColWidth(int column, int pixels)
{
    requireCell(0, column);
    // Column 0 is the vertical header, so its width is set as the header's fixed width.
    if (column == 0)
        verticalHeader()->setFixedWidth(pixels);
    else
        setColumnWidth(column - 1, pixels);
}

int TextGrid::ColWidth(int column) const
{
    requireCell(0, column);
    return column == 0 ? verticalHeader()->width() : columnWidth(column - 1);
}

void TextGrid::RemoveItem(int row)
{
    requireCell(row, 0);
    if (row == 0)
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    removeRow(row - 1);
}

void TextGrid::clearEditableCells()
{
    // clearContents deletes the cell items but keeps the header items, so headings survive.
    clearContents();
}

QRect TextGrid::cellButtonRect(int row, int column) const
{
    // Heading and out-of-range cells have no button; this returns an empty rect instead of
    // throwing.
    if (row < 1 || row >= Rows() || column < 1 || column >= Cols())
        return {};
    const QModelIndex index = model()->index(row - 1, column - 1);
    return hasCellButton(index) ? TextGridDelegate::buttonRect(visualRect(index)) : QRect();
}

bool TextGrid::hasCellButton(const QModelIndex& index) const
{
    // Table column n is grid column n + 1, the key lists_ uses.
    return index.isValid()
        && columnList(index.column() + 1).kind() == GridListText::Kind::CellButton;
}

// Cells with a button are pressed, not edited.
bool TextGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Returning false keeps every edit trigger, AnyKeyPressed included, from opening an editor on
    // a button cell.
    if (hasCellButton(index))
        return false;
    return QTableWidget::edit(index, trigger, event);
}

void TextGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    emit currentCellChanged();
}

void TextGrid::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    // Only a left press inside a button rect is recorded; any other press clears the record. The
    // persistent index follows its cell if rows are removed before the release.
    pressedButton_ = event->button() == Qt::LeftButton && hasCellButton(index)
            && TextGridDelegate::buttonRect(visualRect(index)).contains(event->position().toPoint())
        ? QPersistentModelIndex(index)
        : QPersistentModelIndex();
    QTableWidget::mousePressEvent(event);
}

// A button reports a press only when the mouse is let go over the button it went
// down on.
void TextGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the release first. The record is cleared either way, so an old press
    // can never fire later.
    QTableWidget::mouseReleaseEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    const bool onPressedButton = pressedButton_.isValid() && index == pressedButton_
        && TextGridDelegate::buttonRect(visualRect(index)).contains(event->position().toPoint());
    pressedButton_ = QPersistentModelIndex();
    if (onPressedButton)
        emit cellButtonClicked(index.row() + 1, index.column() + 1);
}

// The space bar presses the current cell's button; Delete empties a cell.
void TextGrid::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    // While an editor is open, every key goes straight to the base class.
    if (state() != EditingState && current.isValid()) {
        if (event->key() == Qt::Key_Space && hasCellButton(current)) {
            emit cellButtonClicked(current.row() + 1, current.column() + 1);
            return;
        }
        if (event->key() == Qt::Key_Delete && !hasCellButton(current)) {
            // Adds one to row and column to get back to grid numbering; setTextMatrix creates an
            // item if the cell has none.
            setTextMatrix(current.row() + 1, current.column() + 1, QString());
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

} // namespace wdg
