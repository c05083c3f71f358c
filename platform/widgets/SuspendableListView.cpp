/*
 * Detaches and reattaches the list's model under a nesting count. Only the first suspend and the
 * last resume swap the model, open or drop the directory cache scope, and call viewResumed.
 */
#include "SuspendableListView.h"

#include <QItemSelectionModel>

namespace wdg {

SuspendableListView::SuspendableListView(QWidget* parent)
    : QListView(parent)
{ }

SuspendableListView::~SuspendableListView() = default;

void SuspendableListView::attachModel(QAbstractItemModel* model)
{
    model_ = model;
    if (!isViewSuspended())
        setModel(model);
}

void SuspendableListView::setViewSuspended(bool suspended)
{
    if (suspended) {
        if (suspensions_++ > 0)
            return;
        cacheScope_ = std::make_unique<DirectoryCache::Scope>();
        // setModel does not delete the old selection model, so it is taken first and deleted after
        // the swap.
        QItemSelectionModel* selection = selectionModel();
        setModel(nullptr);
        delete selection;
        return;
    }
    // A resume with no matching suspend is ignored.
    if (suspensions_ == 0 || --suspensions_ > 0)
        return;
    QItemSelectionModel* selection = selectionModel();
    setModel(model_);
    delete selection;
    cacheScope_.reset();
    viewResumed();
}

} // namespace wdg
