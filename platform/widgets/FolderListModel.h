// The folder list's data: the current folder and its immediate sub-folders.
// Rows show the chain of folders from the root down to the current one, then the
// sub-folders; List(i) gives only the sub-folders, as full paths. Paths are kept
// as bytes and shown as FileName::decode reads them.
#pragma once

#include "DirectoryListing.h"

#include <QAbstractListModel>
#include <memory>

namespace wdg {

struct DriveInfo;
class FolderSource;

class FolderListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { PathRole = Qt::UserRole + 1, NativePathRole, DepthRole, IsOpenFolderRole };

    explicit FolderListModel(QObject* parent = nullptr);

    QString Path() const { return path_; }
    const QByteArray& nativePath() const { return nativePath_; }
    quint64 device() const { return listing_ ? listing_->device : 0; }
    // The current folder's listing as last read; null before any folder was opened.
    const std::shared_ptr<const DirectoryListing>& listing() const { return listing_; }

    // A folder path, absolute or relative to the current one. On failure raises
    // rec::Error (DeviceUnavailable, PathNotFound) and keeps the old path.
    // Emits Change() after every successful call, also when the path is unchanged,
    // because the folder's content may have changed.
    void setPath(const QString& path);
    void setNativePath(const QByteArray& path); // the same, by the path's bytes
    // Shows a folder the caller has opened and listed itself (a walk that opens
    // each folder through its parent's handle); `path` is its clean absolute path.
    void showListed(const QByteArray& path, std::shared_ptr<const DirectoryListing> listing);
    // The drive's root folder; a drive that cannot be read raises DeviceUnavailable.
    // From then on folders are read from the drive's own source, if it has one.
    void openDrive(const DriveInfo& drive);

    int ListCount() const;
    QString List(int index) const; // rec::Error SubscriptOutOfRange outside 0..ListCount-1
    QByteArray nativeList(int index) const; // the same sub-folder's bytes
    quint64 listDevice(int index) const; // the device the sub-folder lives on

    // Row of the current folder in the model (the last of the open chain).
    int currentFolderRow() const { return chainLength_ - 1; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    void Change();

private:
    const DirectoryListing::Folder& folderAt(int index) const;
    QByteArray chainAt(int row) const; // the path of the chain's row-th folder

    QByteArray nativePath_;
    QString path_;
    // The top of the open chain: the host's root, or the root of a drive read from
    // a source of its own, whose host folders above it cannot be opened through it.
    QByteArray chainTop_;
    QByteArray sourceRoot_; // the drive's root while source_ is set
    int chainLength_ = 0; // folders from chainTop_ to nativePath_, both included
    std::shared_ptr<const DirectoryListing> listing_;
    std::shared_ptr<const FolderSource> source_; // null: the host's folders
};

} // namespace wdg
