#include "FolderListModel.h"

#include "DirectoryCache.h"
#include "FolderPath.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDir>

namespace wdg {

namespace {

QStringList chainOf(const QString& path)
{
    QStringList chain { QStringLiteral("/") };
    qsizetype from = 1;
    while (from < path.size()) {
        qsizetype slash = path.indexOf(u'/', from);
        if (slash < 0)
            slash = path.size();
        chain.append(path.left(slash));
        from = slash + 1;
    }
    return chain;
}

QString lastName(const QString& path)
{
    if (path == u'/')
        return path;
    return path.mid(path.lastIndexOf(u'/') + 1);
}

} // namespace

FolderListModel::FolderListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Like a freshly placed list: the working folder, or nothing when it is unreadable.
    try {
        setPath(QDir::currentPath());
    } catch (const rec::Error&) { }
}

void FolderListModel::setPath(const QString& path)
{
    const QString folder = FolderPath::resolve(path, path_);
    auto listing = DirectoryCache::listing(folder);
    beginResetModel();
    path_ = folder;
    chain_ = chainOf(folder);
    listing_ = std::move(listing);
    endResetModel();
    emit Change();
}

int FolderListModel::ListCount() const
{
    return listing_ ? int(listing_->folders.size()) : 0;
}

QString FolderListModel::List(int index) const
{
    if (index < 0 || index >= ListCount())
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return FolderPath::join(path_, listing_->folders.at(index));
}

int FolderListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return int(chain_.size()) + ListCount();
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    const int chainLength = int(chain_.size());
    const bool open = row < chainLength;
    switch (role) {
    case Qt::DisplayRole:
        return open ? lastName(chain_.at(row)) : listing_->folders.at(row - chainLength);
    case Qt::ToolTipRole:
    case PathRole:
        return open ? chain_.at(row) : List(row - chainLength);
    case DepthRole:
        return open ? row : chainLength;
    case IsOpenFolderRole:
        return open;
    default:
        return {};
    }
}

} // namespace wdg
