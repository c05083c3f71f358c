#include "DriveList.h"

#include "WidgetError.h"
#include "recordset/Error.h"

#include <QFile>
#include <QSet>
#include <QStorageInfo>
#include <algorithm>
#include <unistd.h>

namespace wdg {

namespace {

bool isPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo { "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup",
        "cgroup2", "overlay", "securityfs", "pstore", "debugfs", "tracefs", "configfs", "fusectl",
        "mqueue", "hugetlbfs", "bpf", "autofs", "binfmt_misc", "nsfs", "ramfs", "efivarfs",
        "rpc_pipefs", "nfsd", "selinuxfs", "fuse.portal", "fuse.gvfsd-fuse", "none" };
    return pseudo.contains(type);
}

bool isSystemArea(const QString& root)
{
    static const QStringList areas { QStringLiteral("/proc"), QStringLiteral("/sys"),
        QStringLiteral("/dev"), QStringLiteral("/run") };
    // Removable media are mounted below /run/media on some systems.
    if (root.startsWith(QStringLiteral("/run/media/")))
        return false;
    return std::any_of(areas.begin(), areas.end(),
        [&](const QString& area) { return root == area || root.startsWith(area + u'/'); });
}

bool isReadableFolder(const QString& root)
{
    return access(QFile::encodeName(root).constData(), R_OK | X_OK) == 0;
}

} // namespace

DriveList::DriveList(QWidget* parent)
    : QComboBox(parent)
{
    fill(mountedDrives(), {});
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        const QString now = Drive();
        if (now == lastDesignation_)
            return;
        lastDesignation_ = now;
        emit Change();
    });
}

QList<DriveInfo> DriveList::mountedDrives()
{
    QList<DriveInfo> drives;
    QSet<QString> roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || roots.contains(root) || root == u'/'
            || isPseudoFileSystem(volume.fileSystemType()) || isSystemArea(root)
            || !isReadableFolder(root))
            continue;
        roots.insert(root);
        drives.append(DriveInfo::fromRoot(root, volume.name()));
    }
    std::sort(drives.begin(), drives.end(),
        [](const DriveInfo& a, const DriveInfo& b) { return a.rootPath < b.rootPath; });
    // The root is always offered, whatever it is mounted from (containers use overlays).
    drives.prepend(DriveInfo::fromRoot(QStringLiteral("/"), QStorageInfo::root().name()));
    return drives;
}

QString DriveList::VolumeLabel(const DriveInfo& drive)
{
    const QStorageInfo volume(drive.rootPath);
    if (volume.isValid() && volume.isReady() && volume.rootPath() == drive.rootPath)
        return volume.name();
    return drive.label;
}

void DriveList::setDrives(const QList<DriveInfo>& drives)
{
    fill(drives, {});
}

void DriveList::refreshDrives()
{
    fill(mountedDrives(), Drive());
}

void DriveList::fill(const QList<DriveInfo>& drives, const QString& keepDesignation)
{
    const QString before = Drive();
    {
        const QSignalBlocker quiet(this);
        drives_ = drives;
        clear();
        for (const DriveInfo& drive : drives_)
            addItem(drive.designation);
        const int kept = findText(keepDesignation, Qt::MatchExactly);
        setCurrentIndex(kept >= 0 ? kept : (drives_.isEmpty() ? -1 : 0));
    }
    lastDesignation_ = Drive();
    if (lastDesignation_ != before)
        emit Change();
}

QString DriveList::Drive() const
{
    return currentDriveInfo().designation;
}

DriveInfo DriveList::currentDriveInfo() const
{
    const int index = currentIndex();
    if (index < 0 || index >= drives_.size())
        return {};
    return drives_.at(index);
}

void DriveList::setDrive(const QString& designation)
{
    auto matches = [&](const DriveInfo& drive) {
        return drive.designation == designation || drive.rootPath == designation;
    };
    const auto found = std::find_if(drives_.begin(), drives_.end(), matches);
    if (found == drives_.end())
        throw rec::Error(WidgetError::DeviceUnavailable, QStringLiteral("Device unavailable"));
    setCurrentIndex(int(found - drives_.begin()));
}

} // namespace wdg
