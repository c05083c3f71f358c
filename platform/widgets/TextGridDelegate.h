// Draws and edits the cells of a TextGrid: a column with a drop-down list is
// edited with a list of its items, a column with cell buttons shows a "..."
// button at the right of each cell, and other cells take free text.
#pragma once

#include <QStyledItemDelegate>

namespace wdg {

class TextGrid;

class TextGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TextGridDelegate(TextGrid* grid);

    // The part of a cell's rectangle its button takes.
    static QRect buttonRect(const QRect& cell);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(
        QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    TextGrid* grid_;
};

} // namespace wdg
