// The kernel's table of mounts in the format of /proc/self/mountinfo, one entry
// per line, in the order the mounts were made. Paths keep their bytes; the
// table's octal escapes (\040 for a blank, ...) are undone.
#pragma once

#include <QByteArray>
#include <QList>

namespace wdg {

struct MountEntry
{
    int id = 0;
    int parentId = 0;
    quint32 major = 0;
    quint32 minor = 0;
    QByteArray mountPoint;
    QByteArray fileSystemType;
    QByteArray source; // the device, or what the file system names instead
};

namespace MountTable {

// Lines that do not have the table's shape are left out.
QList<MountEntry> parse(const QByteArray& text);

} // namespace MountTable

} // namespace wdg
