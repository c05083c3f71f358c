// A list view that can let go of its model during long work. While suspended the
// model changes freely (a scan moves the folder and file lists thousands of times)
// and the view neither repaints nor re-lays out; resuming attaches the model again
// and the view shows its state once. Suspensions nest: pair every
// setViewSuspended(true) with a setViewSuspended(false), or use ViewSuspension.
// A suspended list also keeps folder listings (see DirectoryCache) for the duration.
#pragma once

#include "DirectoryCache.h"

#include <QListView>
#include <memory>

namespace wdg {

class SuspendableListView : public QListView
{
    Q_OBJECT
public:
    explicit SuspendableListView(QWidget* parent = nullptr);
    ~SuspendableListView() override;

    void setViewSuspended(bool suspended);
    bool isViewSuspended() const { return suspensions_ > 0; }

protected:
    void attachModel(QAbstractItemModel* model);
    // Called after the model is attached again, to restore the current row.
    virtual void viewResumed() { }

private:
    QAbstractItemModel* model_ = nullptr;
    int suspensions_ = 0;
    std::unique_ptr<DirectoryCache::Scope> cacheScope_;
};

// Suspends a view for the lifetime of the guard.
class ViewSuspension
{
public:
    explicit ViewSuspension(SuspendableListView* view)
        : view_(view)
    {
        view_->setViewSuspended(true);
    }
    ~ViewSuspension() { view_->setViewSuspended(false); }
    ViewSuspension(const ViewSuspension&) = delete;
    ViewSuspension& operator=(const ViewSuspension&) = delete;

private:
    SuspendableListView* view_;
};

} // namespace wdg
