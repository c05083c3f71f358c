// The folder list's data: the current folder and its immediate sub-folders.
// Rows show the chain of folders from the root down to the current one, then the
// sub-folders; List(i) gives only the sub-folders, as full paths.
#pragma once

#include "DirectoryListing.h"

#include <QAbstractListModel>
#include <memory>

namespace wdg {

class FolderListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { PathRole = Qt::UserRole + 1, DepthRole, IsOpenFolderRole };

    explicit FolderListModel(QObject* parent = nullptr);

    QString Path() const { return path_; }
    // A folder path or a drive designation (that drive's root). On failure raises
    // rec::Error (DeviceUnavailable, PathNotFound) and keeps the old path.
    // Emits Change() after every successful call, also when the path is unchanged,
    // because the folder's content may have changed.
    void setPath(const QString& path);

    int ListCount() const;
    QString List(int index) const; // rec::Error SubscriptOutOfRange outside 0..ListCount-1

    // Row of the current folder in the model (the last of the open chain).
    int currentFolderRow() const { return int(chain_.size()) - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void Change();

private:
    QString path_;
    QStringList chain_; // full paths from the root to path_
    std::shared_ptr<const DirectoryListing> listing_;
};

} // namespace wdg
