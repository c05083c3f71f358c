/*
 * Builds the list of drives from a mount table and keeps it current. The constructor picks the
 * table path: the one set for new instances, else the machine's. watch opens a descriptor on that
 * path for a socket notifier. reread calls read, which parses the table, keeps only the last mount
 * on each point, filters entries through isOffered and turns each kept entry into a DriveInfo with
 * driveOf; changed() follows only when the list differs from the stored one.
 */
#include "MountedVolumes.h"

#include "MountTable.h"
#include "VolumeTags.h"

#include <QFile>
#include <QHash>
#include <QSet>
#include <QSocketNotifier>
#include <algorithm>
#include <fcntl.h>
#include <unistd.h>

namespace wdg {

namespace {

bool isPseudoFileSystem(const QByteArray& type)
{
    static const QSet<QByteArray> pseudo { "proc", "sysfs", "tmpfs", "devtmpfs", "devpts", "cgroup",
        "cgroup2", "overlay", "securityfs", "pstore", "debugfs", "tracefs", "configfs", "fusectl",
        "mqueue", "hugetlbfs", "bpf", "autofs", "binfmt_misc", "nsfs", "ramfs", "efivarfs",
        "rpc_pipefs", "nfsd", "selinuxfs", "fuse.portal", "fuse.gvfsd-fuse", "squashfs", "none" };
    return pseudo.contains(type);
}

// Areas match at a path boundary: "/sys" and "/sys/x" are system areas, while "/system" is not.
bool isSystemArea(const QByteArray& root)
{
    // Removable media are mounted below /run/media on some systems.
    if (root.startsWith("/run/media/"))
        return false;
    for (const QByteArray& area : { QByteArray("/proc"), QByteArray("/sys"), QByteArray("/dev"),
             QByteArray("/run"), QByteArray("/snap") }) {
        if (root == area || root.startsWith(area + '/'))
            return true;
    }
    return false;
}

bool isReadableFolder(const QByteArray& root)
{
    return access(root.constData(), R_OK | X_OK) == 0;
}

bool isOpticalDisc(const MountEntry& entry)
{
    constexpr quint32 ScsiCdRomMajor = 11;
    return entry.major == ScsiCdRomMajor || entry.fileSystemType == "iso9660"
        || entry.fileSystemType == "udf";
}

// The kernel's removable flag of the device, or of the disk a partition is on.
bool isRemovableDevice(const MountEntry& entry)
{
    // Major 0 has no block device entry to read, so this test never calls such a mount removable.
    if (entry.major == 0)
        return false;
    const QByteArray device = "/sys/dev/block/" + QByteArray::number(entry.major) + ':'
        + QByteArray::number(entry.minor);
    // The device's own flag is tried first; a partition lacks one, so the flag of its disk one
    // directory up is read next. The first file that opens decides, and only a leading '1' counts
    // as removable.
    for (const QByteArray& flag : { device + "/removable", device + "/../removable" }) {
        QFile file(QString::fromLatin1(flag));
        if (file.open(QIODevice::ReadOnly))
            return file.read(1) == "1";
    }
    return false;
}

// Desktop systems mount what the user plugs in below /media or /run/media.
bool isMediaMountPoint(const QByteArray& root)
{
    return root.startsWith("/media/") || root.startsWith("/run/media/");
}

bool isOffered(const MountEntry& entry)
{
    return !isPseudoFileSystem(entry.fileSystemType) && !isSystemArea(entry.mountPoint)
        && isReadableFolder(entry.mountPoint);
}

DriveInfo driveOf(const MountEntry& entry, int order)
{
    const VolumeTags tags = VolumeTags::of(entry);
    DriveInfo drive = DriveInfo::fromNativeRoot(entry.mountPoint, tags.label);
    drive.mountId = entry.id;
    // Major goes in the high 32 bits and minor in the low ones, so device 8:1 becomes 0x800000001.
    drive.device = (quint64(entry.major) << 32) | entry.minor;
    drive.volumeId = tags.uuid;
    drive.removable
        = isOpticalDisc(entry) || isRemovableDevice(entry) || isMediaMountPoint(entry.mountPoint);
    drive.mountOrder = order;
    return drive;
}

QString& tableForNewInstances()
{
    // Shared by every instance and read only in the constructor, so it must be set before creating
    // the instance it should affect.
    static QString path;
    return path;
}

} // namespace

MountedVolumes::MountedVolumes(QObject* parent)
    : QObject(parent)
{
    const QString& chosen = tableForNewInstances();
    setTablePath(chosen.isEmpty() ? MachineTable : chosen);
}

void MountedVolumes::setTableForNewInstances(const QString& path)
{
    tableForNewInstances() = path;
}

MountedVolumes::~MountedVolumes()
{
    // The notifier lets go of the descriptor before it is closed.
    delete notifier_;
    if (fd_ >= 0)
        close(fd_);
}

void MountedVolumes::setTablePath(const QString& path)
{
    path_ = path;
    watch();
    reread();
}

void MountedVolumes::watch()
{
    // The earlier notifier and descriptor are released first, so setTablePath can be called again.
    // If open fails, no notifier exists and the drives change only through explicit reread calls.
    delete notifier_;
    notifier_ = nullptr;
    if (fd_ >= 0)
        close(fd_);
    fd_ = open(QFile::encodeName(path_).constData(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    // The kernel's table reports a change as an exceptional condition (POLLPRI);
    // an ordinary file never does, so tests call reread() themselves.
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
    connect(notifier_, &QSocketNotifier::activated, this, &MountedVolumes::reread);
}

QList<DriveInfo> MountedVolumes::read() const
{
    QFile file(path_);
    const QList<MountEntry> entries
        = file.open(QIODevice::ReadOnly) ? MountTable::parse(file.readAll()) : QList<MountEntry>();

    // A later mount on the same point hides the earlier one.
    QHash<QByteArray, int> lastAt;
    // insert overwrites, so each mount point maps to its last index; with /mnt at entries 3 and 7,
    // only entry 7 passes the check below.
    for (int index = 0; index < entries.size(); ++index)
        lastAt.insert(entries[index].mountPoint, index);

    QList<DriveInfo> drives;
    // Used for "/" when the table has no root line or the root's type is pseudo.
    DriveInfo root = DriveInfo::fromRoot(QStringLiteral("/"), {});
    for (int index = 0; index < entries.size(); ++index) {
        const MountEntry& entry = entries[index];
        if (lastAt.value(entry.mountPoint) != index)
            continue;
        // The root is always offered, whatever it is mounted from (containers use overlays).
        if (entry.mountPoint == "/") {
            if (!isPseudoFileSystem(entry.fileSystemType))
                root = driveOf(entry, index);
            continue;
        }
        if (isOffered(entry))
            drives.append(driveOf(entry, index));
    }
    std::sort(drives.begin(), drives.end(),
        [](const DriveInfo& a, const DriveInfo& b) { return a.nativeRoot < b.nativeRoot; });
    // Prepended after sorting so "/" stays first; mountOrder still holds each entry's index in the
    // table.
    drives.prepend(root);
    return drives;
}

void MountedVolumes::reread()
{
    QList<DriveInfo> drives = read();
    // An unchanged result emits nothing, for example after a notification for a mount that was
    // filtered out.
    if (drives == drives_)
        return;
    drives_ = std::move(drives);
    emit changed();
}

} // namespace wdg
