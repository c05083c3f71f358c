/*
 * Finds a mount's label and UUID in two stages. VolumeTags::of scans the udev link folders for a
 * block-device link whose device number matches the entry and decodes its escaped name. It then
 * asks libblkid to read the superblock of the mount source for whichever tag is still empty. Each
 * stage leaves a tag empty on any failure rather than reporting an error.
 */
#include "VolumeTags.h"

#include <QByteArray>
#include <blkid/blkid.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace wdg {

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // When either digit is not hex, the caller keeps the characters as written.
    return -1;
}

// udev writes bytes that cannot stand in a file name as \xHH.
QString decodeLinkName(const char* name)
{
    const QByteArray escaped(name);
    QByteArray bytes;
    for (qsizetype at = 0; at < escaped.size(); ++at) {
        // Needs four characters from at: the backslash, the x and two digits, so "My\x20Disk"
        // decodes to "My Disk".
        if (escaped[at] == '\\' && at + 3 < escaped.size() && escaped[at + 1] == 'x') {
            const int high = hexValue(escaped[at + 2]);
            const int low = hexValue(escaped[at + 3]);
            if (high >= 0 && low >= 0) {
                bytes.append(char(high * 16 + low));
                // Skips the x and both digits; the loop's increment moves past the last one.
                at += 3;
                continue;
            }
        }
        bytes.append(escaped[at]);
    }
    return QString::fromUtf8(bytes);
}

// The name of the link in folder that leads to the block device, if any.
QString linkNaming(const char* folder, dev_t device)
{
    DIR* dir = opendir(folder);
    if (!dir)
        return {};
    QString found;
    while (const dirent* entry = readdir(dir)) {
        // Skips "." and "..", and any other name that begins with a dot.
        if (entry->d_name[0] == '.')
            continue;
        struct stat target;
        // With flags 0, fstatat follows the link, so target describes the device the link leads
        // to.
        if (fstatat(dirfd(dir), entry->d_name, &target, 0) == 0 && S_ISBLK(target.st_mode)
            && target.st_rdev == device) {
            found = decodeLinkName(entry->d_name);
            break;
        }
    }
    closedir(dir);
    return found;
}

QString probeValue(blkid_probe probe, const char* name)
{
    const char* data = nullptr;
    size_t length = 0;
    // A missing tag or a failed lookup gives an empty string.
    if (blkid_probe_lookup_value(probe, name, &data, &length) != 0 || !data)
        return {};
    // The length counts the terminating zero.
    return QString::fromUtf8(data, qsizetype(length > 0 ? length - 1 : 0));
}

// Reads the tags from the device, or from the image file a test or a user mounted.
VolumeTags probe(const QByteArray& source)
{
    struct stat info;
    // Only absolute paths to block devices or regular files are probed; a source such as "tmpfs"
    // stops here.
    if (!source.startsWith('/') || stat(source.constData(), &info) != 0
        || !(S_ISBLK(info.st_mode) || S_ISREG(info.st_mode)))
        return {};
    blkid_probe probe = blkid_new_probe_from_filename(source.constData());
    if (!probe)
        return {};
    VolumeTags tags;
    blkid_probe_enable_superblocks(probe, 1);
    blkid_probe_set_superblocks_flags(probe, BLKID_SUBLKS_LABEL | BLKID_SUBLKS_UUID);
    // Any result other than 0 (nothing found, an ambiguous result or an error) leaves both tags
    // empty.
    if (blkid_do_safeprobe(probe) == 0) {
        tags.label = probeValue(probe, "LABEL");
        tags.uuid = probeValue(probe, "UUID");
    }
    blkid_free_probe(probe);
    return tags;
}

} // namespace

VolumeTags VolumeTags::of(const MountEntry& entry)
{
    VolumeTags tags;
    const dev_t device = makedev(entry.major, entry.minor);
    // A major number of 0 means no block device stands behind the mount, so the link scan is
    // skipped.
    if (entry.major != 0) {
        tags.label = linkNaming("/dev/disk/by-label", device);
        tags.uuid = linkNaming("/dev/disk/by-uuid", device);
    }
    // libblkid opens the source only when the links left a tag empty, and only the empty tags take
    // its values.
    if (tags.label.isEmpty() || tags.uuid.isEmpty()) {
        const VolumeTags read = probe(entry.source);
        if (tags.label.isEmpty())
            tags.label = read.label;
        if (tags.uuid.isEmpty())
            tags.uuid = read.uuid;
    }
    return tags;
}

} // namespace wdg
