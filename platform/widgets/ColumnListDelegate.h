// Cell editor for columns that carry a value list: a drop-down of the list's texts
// that stores the chosen entry's key. Other columns get the default editor.
#pragma once

#include <QStyledItemDelegate>

namespace wdg {

class RecordsetTableModel;

class ColumnListDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ColumnListDelegate(RecordsetTableModel* model, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    RecordsetTableModel* model_;
};

} // namespace wdg
