// The folder list widget: shows the open folder chain and the sub-folders of the
// current folder; double-click or Enter opens a folder. Data lives in
// FolderListModel; for long walks suspend the view (SuspendableListView).
#pragma once

#include "FolderListModel.h"
#include "SuspendableListView.h"

namespace wdg {

class FolderList : public SuspendableListView
{
    Q_OBJECT
public:
    explicit FolderList(QWidget* parent = nullptr);

    FolderListModel* folderModel() const { return model_; }

    QString Path() const { return model_->Path(); }
    void setPath(const QString& path) { model_->setPath(path); } // see FolderListModel
    const QByteArray& nativePath() const { return model_->nativePath(); }
    void setNativePath(const QByteArray& path) { model_->setNativePath(path); }
    void showListed(const QByteArray& path, std::shared_ptr<const DirectoryListing> listing)
    {
        model_->showListed(path, std::move(listing));
    }
    void openDrive(const DriveInfo& drive) { model_->openDrive(drive); }
    int ListCount() const { return model_->ListCount(); }
    QString List(int index) const { return model_->List(index); }

signals:
    void Change();
    // A folder the user opened could not be listed; the old path stays.
    void pathFailed(long number, const QString& description);

protected:
    void viewResumed() override;

private:
    void openRow(const QModelIndex& index);
    void showCurrentFolder();

    FolderListModel* model_;
};

} // namespace wdg
