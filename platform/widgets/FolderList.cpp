/*
 * Puts FolderListModel into a suspendable list view with a delegate that indents each row by its
 * depth and draws open or closed folder icons. On a model change the current folder is selected
 * and scrolled to, unless the view is suspended; viewResumed() does that later, and Change() is
 * passed on either way. Activating a row opens its native path; a failure becomes pathFailed()
 * while the model keeps its old folder.
 */
#include "FolderList.h"

#include "recordset/Error.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace wdg {

namespace {

// Indents each row by its depth and shows open and closed folder icons, so the
// chain down to the current folder reads as a path.
class FolderRowDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
        const QModelIndex& index) const override
    {
        QStyleOptionViewItem indented = option;
        // Only the left edge moves, so icon and text start one step further in per level of depth;
        // sizeHint adds the same amount so the row stays wide enough.
        indented.rect.adjust(indentFor(index), 0, 0, 0);
        QStyledItemDelegate::paint(painter, indented, index);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize size = QStyledItemDelegate::sizeHint(option, index);
        return { size.width() + indentFor(index), size.height() };
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const bool open = index.data(FolderListModel::IsOpenFolderRole).toBool();
        const QStyle* style = option->widget ? option->widget->style() : QApplication::style();
        option->icon = style->standardIcon(open ? QStyle::SP_DirOpenIcon : QStyle::SP_DirIcon);
        option->features |= QStyleOptionViewItem::HasDecoration;
    }

private:
    static int indentFor(const QModelIndex& index)
    {
        constexpr int StepPixels = 12;
        // A row at depth 3 is drawn 36 pixels in.
        return index.data(FolderListModel::DepthRole).toInt() * StepPixels;
    }
};

} // namespace

FolderList::FolderList(QWidget* parent)
    : SuspendableListView(parent)
    , model_(new FolderListModel(this))
{
    setItemDelegate(new FolderRowDelegate(this));
    setEditTriggers(NoEditTriggers);
    setUniformItemSizes(true);
    attachModel(model_);
    connect(model_, &FolderListModel::Change, this, [this] {
        if (!isViewSuspended())
            showCurrentFolder();
        emit Change();
    });
    connect(this, &QAbstractItemView::activated, this, &FolderList::openRow);
}

void FolderList::viewResumed()
{
    showCurrentFolder();
}

void FolderList::showCurrentFolder()
{
    const QModelIndex current = model_->index(model_->currentFolderRow());
    if (current.isValid()) {
        setCurrentIndex(current);
        scrollTo(current);
    }
}

void FolderList::openRow(const QModelIndex& index)
{
    const QByteArray target = index.data(FolderListModel::NativePathRole).toByteArray();
    // Rows without a native path are ignored rather than resolved, since resolve() raises on an
    // empty text.
    if (target.isEmpty())
        return;
    try {
        model_->setNativePath(target);
    } catch (const rec::Error& error) {
        emit pathFailed(error.number(), error.description());
    }
}

} // namespace wdg
