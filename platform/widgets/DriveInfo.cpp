/*
 * Builds drive entries from a root path, keeping the native bytes and the decoded text side by
 * side, and tells whether two entries hold the same medium.
 */
#include "DriveInfo.h"

#include "FileName.h"

namespace wdg {

DriveInfo DriveInfo::fromRoot(const QString& rootPath, const QString& label)
{
    return fromNativeRoot(FileName::encode(rootPath), label);
}

DriveInfo DriveInfo::fromNativeRoot(const QByteArray& nativeRoot, const QString& label)
{
    DriveInfo drive;
    drive.nativeRoot = nativeRoot;
    drive.rootPath = FileName::decode(nativeRoot);
    drive.label = label;
    drive.designation
        = label.isEmpty() ? drive.rootPath : drive.rootPath + QStringLiteral(" [") + label + u']';
    return drive;
}

bool DriveInfo::sameMedium(const DriveInfo& other) const
{
    // removable, mountOrder and folders play no part in this comparison.
    return nativeRoot == other.nativeRoot && designation == other.designation
        && mountId == other.mountId && device == other.device && volumeId == other.volumeId;
}

} // namespace wdg
