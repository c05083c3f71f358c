/*
 * Chooses how each cell is painted and edited from the owning grid's column list, which listOf
 * fetches with the table column shifted to grid numbering. Button columns get the normal cell
 * painting with a push button drawn over the right edge. Drop-down columns get a QComboBox editor
 * whose choice is copied back only when an item is selected. Every other cell falls through to
 * QStyledItemDelegate.
 */
#include "TextGridDelegate.h"

#include "TextGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QPainter>

namespace wdg {

namespace {
constexpr int ButtonWidthPixels = 22;
const QString ButtonCaption = QStringLiteral("...");

GridListText listOf(const TextGrid* grid, const QModelIndex& index)
{
    return grid->columnList(index.column() + 1);
}
} // namespace

TextGridDelegate::TextGridDelegate(TextGrid* grid)
    : QStyledItemDelegate(grid)
    , grid_(grid)
{ }

QRect TextGridDelegate::buttonRect(const QRect& cell)
{
    // The button is 22 pixels wide, or as wide as the cell when the cell is narrower.
    const int width = qMin(ButtonWidthPixels, cell.width());
    // QRect::right() is left + width - 1, hence the + 1: a cell at x 0 with width 100 gives a
    // button from x 78 to 99.
    return QRect(cell.right() - width + 1, cell.top(), width, cell.height());
}

void TextGridDelegate::paint(
    QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (listOf(grid_, index).kind() != GridListText::Kind::CellButton)
        return;
    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = ButtonCaption;
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    const QWidget* widget = option.widget;
    // Falls back to the application style when the option carries no widget.
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

QWidget* TextGridDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridListText list = listOf(grid_, index);
    if (list.kind() != GridListText::Kind::DropDown)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("columnListEditor"));
    combo->addItems(list.items());
    return combo;
}

void TextGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // findText gives -1 for text not in the list, which leaves the combo with no selection.
    combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
}

void TextGridDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Leaving the list without a choice leaves the cell alone.
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentText(), Qt::EditRole);
}

} // namespace wdg
