// Drop-down list of the drives worth cataloguing: the machine's mounted volumes
// without pseudo file systems, or whatever set of folders a caller offers instead.
#pragma once

#include "DriveInfo.h"

#include <QComboBox>
#include <QList>

namespace wdg {

class DriveList : public QComboBox
{
    Q_OBJECT
public:
    // Starts filled with mountedDrives().
    explicit DriveList(QWidget* parent = nullptr);

    // Readable mount points of real file systems, "/" always first.
    static QList<DriveInfo> mountedDrives();
    // The label as the volume reports it now (a disc may have been swapped since the
    // list was filled); falls back to the label recorded in the entry.
    static QString VolumeLabel(const DriveInfo& drive);

    void setDrives(const QList<DriveInfo>& drives); // selects the first; Change() if that differs
    const QList<DriveInfo>& drives() const { return drives_; }
    void refreshDrives(); // mountedDrives() again, keeping the selection when still present

    QString Drive() const; // designation of the selected drive, empty when none
    // Accepts a designation or a bare root path; an unknown drive raises
    // rec::Error DeviceUnavailable and keeps the selection.
    void setDrive(const QString& designation);
    DriveInfo currentDriveInfo() const;

signals:
    void Change(); // once for every change of the selection, by the user or by code

private:
    void fill(const QList<DriveInfo>& drives, const QString& keepDesignation);

    QList<DriveInfo> drives_;
    QString lastDesignation_;
};

} // namespace wdg
