#include "FolderListModel.h"

#include "DirectoryCache.h"
#include "DriveInfo.h"
#include "FileName.h"
#include "FolderPath.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDir>
#include <QFile>

namespace wdg {

namespace {

QList<QByteArray> chainOf(const QByteArray& path)
{
    QList<QByteArray> chain { QByteArray("/") };
    qsizetype from = 1;
    while (from < path.size()) {
        qsizetype slash = path.indexOf('/', from);
        if (slash < 0)
            slash = path.size();
        chain.append(path.left(slash));
        from = slash + 1;
    }
    return chain;
}

QString lastName(const QByteArray& path)
{
    if (path == "/")
        return QStringLiteral("/");
    return FileName::decode(path.mid(path.lastIndexOf('/') + 1));
}

} // namespace

FolderListModel::FolderListModel(QObject* parent)
    : QAbstractListModel(parent)
{
    // Like a freshly placed list: the working folder, or nothing when it is unreadable.
    try {
        setNativePath(QFile::encodeName(QDir::currentPath()));
    } catch (const rec::Error&) { }
}

void FolderListModel::setPath(const QString& path)
{
    setNativePath(FileName::encode(path));
}

void FolderListModel::setNativePath(const QByteArray& path)
{
    const QByteArray folder = FolderPath::resolve(path, nativePath_);
    auto listing = DirectoryCache::listing(folder);
    beginResetModel();
    nativePath_ = folder;
    path_ = FileName::decode(folder);
    chain_ = chainOf(folder);
    listing_ = std::move(listing);
    endResetModel();
    emit Change();
}

void FolderListModel::openDrive(const DriveInfo& drive)
{
    try {
        setNativePath(drive.nativeRoot);
    } catch (const rec::Error&) {
        throw rec::Error(WidgetError::DeviceUnavailable, QStringLiteral("Device unavailable"));
    }
}

int FolderListModel::ListCount() const
{
    return listing_ ? int(listing_->folders.size()) : 0;
}

const DirectoryListing::Folder& FolderListModel::folderAt(int index) const
{
    if (index < 0 || index >= ListCount())
        throw rec::Error(
            WidgetError::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return listing_->folders.at(index);
}

QString FolderListModel::List(int index) const
{
    const QString& name = folderAt(index).name;
    return path_.endsWith(u'/') ? path_ + name : path_ + u'/' + name;
}

QByteArray FolderListModel::nativeList(int index) const
{
    return FolderPath::join(nativePath_, folderAt(index).nativeName);
}

quint64 FolderListModel::listDevice(int index) const
{
    return folderAt(index).device;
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
        return open ? lastName(chain_.at(row)) : folderAt(row - chainLength).name;
    case PathRole:
        return open ? FileName::decode(chain_.at(row)) : List(row - chainLength);
    case NativePathRole:
        return open ? chain_.at(row) : nativeList(row - chainLength);
    case DepthRole:
        return open ? row : chainLength;
    case IsOpenFolderRole:
        return open;
    default:
        return {};
    }
}

} // namespace wdg
