/*
 * Gives columns that carry a value list a drop-down editor holding each entry's text, with its key
 * as item data. The editor opens on the cell's edit value and writes the chosen key back. Every
 * step falls back to the base delegate when the model has no list for the column or the editor is
 * not a combo.
 */
#include "ColumnListDelegate.h"

#include "RecordsetTableModel.h"

#include <QComboBox>

namespace wdg {

ColumnListDelegate::ColumnListDelegate(RecordsetTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent)
    , model_(model)
{ }

QWidget* ColumnListDelegate::createEditor(
    QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const ColumnValueList* list = model_->columnList(index.column());
    if (!list)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("columnListEditor"));
    for (const auto& [key, text] : list->entries())
        combo->addItem(text, key);
    return combo;
}

void ColumnListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    const ColumnValueList* list = model_->columnList(index.column());
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!list || !combo) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    // indexOf gives -1 for a value with no matching key, which leaves the combo without a current
    // item, so setModelData writes nothing until the user picks one.
    combo->setCurrentIndex(list->indexOf(index.data(Qt::EditRole)));
}

void ColumnListDelegate::setModelData(
    QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const ColumnValueList* list = model_->columnList(index.column());
    auto* combo = qobject_cast<QComboBox*>(editor);
    if (!list || !combo) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Leaving the drop-down without a choice leaves the cell alone.
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

} // namespace wdg
