/*
 * Keeps the current folder as bytes and decoded text, its shared listing, and an open chain from
 * chainTop_ down to it; rows are the chain first, then the listing's sub-folders. Every path
 * change ends in showListed(), which resets the model and emits Change(). setNativePath() resolves
 * the text and reads the listing before touching any state, so a failure leaves the old folder
 * shown.
 */
#include "FolderListModel.h"

#include "DirectoryCache.h"
#include "DriveInfo.h"
#include "FileName.h"
#include "FolderPath.h"
#include "FolderSource.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDir>
#include <QFile>
#include <utility>

namespace wdg {

namespace {

// Where the parts of a clean absolute path below top begin (at a separator).
qsizetype partsBelow(const QByteArray& top)
{
    // For "/" the parts start at index 0, since the root's own slash is also the first part's
    // separator.
    return top == "/" ? 0 : top.size();
}

// top and one folder per part of a clean absolute path below it.
int chainLengthOf(const QByteArray& top, const QByteArray& path)
{
    // Counts the separators after top: top "/" and path "/a/b" give 1 + 2 = 3 rows, for "/", "/a"
    // and "/a/b".
    return path == top ? 1 : 1 + int(QByteArrayView(path).sliced(partsBelow(top)).count('/'));
}

bool isWithin(const QByteArray& path, const QByteArray& top)
{
    // The separator check keeps "/mnt/disc2" from counting as within "/mnt/disc".
    return top == "/" || path == top || (path.startsWith(top) && path.at(top.size()) == '/');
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
    showListed(folder, source_ ? source_->listing(folder) : DirectoryCache::listing(folder));
}

void FolderListModel::showListed(
    const QByteArray& path, std::shared_ptr<const DirectoryListing> listing)
{
    beginResetModel();
    nativePath_ = path;
    path_ = FileName::decode(path);
    // The chain stops at the source's root only while a source is set and the path lies inside it;
    // otherwise it reaches up to the host's root.
    chainTop_ = source_ && isWithin(path, sourceRoot_) ? sourceRoot_ : QByteArrayLiteral("/");
    chainLength_ = chainLengthOf(chainTop_, path);
    listing_ = std::move(listing);
    endResetModel();
    emit Change();
}

void FolderListModel::openDrive(const DriveInfo& drive)
{
    // The old source and root are kept so that an unreadable root leaves the model as it was,
    // reporting DeviceUnavailable whatever error the read raised.
    auto previousSource = std::exchange(source_, drive.folders);
    auto previousRoot = std::exchange(sourceRoot_, drive.folders ? drive.nativeRoot : QByteArray());
    try {
        setNativePath(drive.nativeRoot);
    } catch (const rec::Error&) {
        source_ = std::move(previousSource);
        sourceRoot_ = std::move(previousRoot);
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

QByteArray FolderListModel::chainAt(int row) const
{
    if (row == 0)
        return chainTop_;
    // Walks one separator per row past the top's own parts: with top "/" and path "/a/b", row 1 is
    // "/a" and row 2 the whole path, as no separator follows.
    qsizetype end = partsBelow(chainTop_);
    for (int part = 0; part < row; ++part) {
        end = nativePath_.indexOf('/', end + 1);
        if (end < 0)
            return nativePath_;
    }
    return nativePath_.left(end);
}

int FolderListModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid())
        return 0;
    return chainLength_ + ListCount();
}

QVariant FolderListModel::data(const QModelIndex& index, int role) const
{
    const int row = index.row();
    if (!index.isValid() || row < 0 || row >= rowCount())
        return {};
    // Rows below chainLength_ belong to the open chain; the rest index the listing shifted by
    // chainLength_, all one level deeper than the current folder.
    const bool open = row < chainLength_;
    switch (role) {
    case Qt::DisplayRole:
        return open ? lastName(chainAt(row)) : folderAt(row - chainLength_).name;
    case PathRole:
        return open ? FileName::decode(chainAt(row)) : List(row - chainLength_);
    case NativePathRole:
        return open ? chainAt(row) : nativeList(row - chainLength_);
    case DepthRole:
        return open ? row : chainLength_;
    case IsOpenFolderRole:
        return open;
    default:
        return {};
    }
}

} // namespace wdg
