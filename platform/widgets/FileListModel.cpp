#include "FileListModel.h"

#include "DirectoryCache.h"
#include "FolderPath.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDir>

namespace wdg {

FileListModel::FileListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Like a freshly placed list: the working folder, or nothing when it is unreadable.
    try {
        setPath(QDir::currentPath());
    } catch (const rec::Error&) { }
}

void FileListModel::setPath(const QString& path)
{
    const QString folder = FolderPath::resolve(path, path_);
    auto listing = DirectoryCache::listing(folder);
    beginResetModel();
    path_ = folder;
    listing_ = std::move(listing);
    endResetModel();
    emit Change();
}

int FileListModel::ListCount() const
{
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
    return parent.isValid() ? 0 : ListCount();
}

QVariant FileListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= ListCount() || role != Qt::DisplayRole)
        return {};
    return listing_->files.at(index.row());
}

} // namespace wdg
