/*
 * Serves one folder's file names from a shared directory listing as a flat list model. Each way of
 * changing the folder ends in show, which resets the model around the swap of folder bytes,
 * display path and listing and then emits Change.
 */
#include "FileListModel.h"

#include "DirectoryCache.h"
#include "FileName.h"
#include "FolderListModel.h"
#include "FolderPath.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDir>
#include <QFile>

namespace wdg {

FileListModel::FileListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Like a freshly placed list: the working folder, or nothing when it is unreadable.
    try {
        // If this fails, listing_ stays null and the list is empty.
        setNativePath(QFile::encodeName(QDir::currentPath()));
    } catch (const rec::Error&) { }
}

void FileListModel::setPath(const QString& path)
{
    setNativePath(FileName::encode(path));
}

void FileListModel::setNativePath(const QByteArray& path)
{
    // The new path is resolved against the current folder. Any error from resolving or listing
    // leaves before show, so a failed change keeps the old folder.
    const QByteArray folder = FolderPath::resolve(path, nativePath_);
    show(folder, FileName::decode(folder), DirectoryCache::listing(folder));
}

void FileListModel::follow(const FolderListModel& folders)
{
    show(folders.nativePath(), folders.Path(), folders.listing());
}

void FileListModel::show(
    const QByteArray& folder, const QString& path, std::shared_ptr<const DirectoryListing> listing)
{
    // Views are told to drop all rows before the listing is swapped and re-read them after.
    beginResetModel();
    nativePath_ = folder;
    path_ = path;
    listing_ = std::move(listing);
    endResetModel();
    emit Change();
}

int FileListModel::ListCount() const
{
    // A null listing, for example after a failed constructor, counts as zero files.
    return listing_ ? int(listing_->files.size()) : 0;
}

QString FileListModel::List(int index) const
{
    if (index < 0 || index >= ListCount())
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return listing_->files.at(index);
}

int FileListModel::rowCount(const QModelIndex& parent) const
{
    // A flat list, so valid parents have no children.
    return parent.isValid() ? 0 : ListCount();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= ListCount() || role != Qt::DisplayRole)
        return {};
    return listing_->files.at(index.row());
}

} // namespace wdg
