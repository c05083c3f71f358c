// One mounted volume as the drive list offers it: the text the user picks
// ("mount path" or "mount path [label]"), the folder it stands for and its label,
// kept as data so that nothing has to be read back out of the designation.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace wdg {

class FolderSource;

struct DriveInfo
{
    QString designation;
    QString rootPath; // as shown and stored (FileName::decode of nativeRoot)
    QByteArray nativeRoot; // as the file system names it
    QString label;
    // Which medium is mounted there. A disc swapped into the same mount point gets
    // a new mount entry, and usually a new volume id; folders offered as drives
    // have neither.
    int mountId = 0;
    quint64 device = 0;
    QString volumeId;
    bool removable = false; // a removable or optical medium
    int mountOrder = 0; // larger: mounted later
    // A drive that is not a host folder (a disc image): its folders come from here.
    std::shared_ptr<const FolderSource> folders;

    static DriveInfo fromRoot(const QString& rootPath, const QString& label);
    static DriveInfo fromNativeRoot(const QByteArray& nativeRoot, const QString& label);

    // Same mount point holding the same medium under the same designation.
    bool sameMedium(const DriveInfo& other) const;

    friend bool operator==(const DriveInfo&, const DriveInfo&) = default;
};

} // namespace wdg
