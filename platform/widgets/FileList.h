// The file list widget: the files of one folder in name order. Data lives in
// FileListModel; for long walks suspend the view (SuspendableListView).
#pragma once

#include "FileListModel.h"
#include "SuspendableListView.h"

namespace wdg {

class FolderList;

class FileList : public SuspendableListView
{
    Q_OBJECT
public:
    explicit FileList(QWidget* parent = nullptr);

    FileListModel* fileModel() const { return model_; }

    QString Path() const { return model_->Path(); }
    void setPath(const QString& path) { model_->setPath(path); } // see FileListModel
    const QByteArray& nativePath() const { return model_->nativePath(); }
    void setNativePath(const QByteArray& path) { model_->setNativePath(path); }
    void follow(const FolderList& folders); // see FileListModel
    int ListCount() const { return model_->ListCount(); }
    QString List(int index) const { return model_->List(index); }

signals:
    void Change();

private:
    FileListModel* model_;
};

} // namespace wdg
