// The label and file system id of a mounted volume. The links udev keeps under
// /dev/disk/by-label and /dev/disk/by-uuid are asked first; where they are missing
// (containers, minimal systems) or do not name the device, libblkid reads them
// from the device itself when it is readable. Otherwise both stay empty.
#pragma once

#include "MountTable.h"

#include <QString>

namespace wdg {

struct VolumeTags
{
    QString label;
    QString uuid;

    static VolumeTags of(const MountEntry& entry);
};

} // namespace wdg
