// Drop-down list of the drives worth cataloguing. It follows the machine's mounted
// volumes while the program runs (or offers a fixed set of folders instead), keeps
// the drive the user picked while it is mounted, and otherwise selects the most
// recently mounted removable or optical medium, or "/" when there is none.
#pragma once

#include "DriveInfo.h"

#include <QComboBox>
#include <QList>
#include <functional>
#include <optional>

namespace wdg {

class MountedVolumes;

class DriveList : public QComboBox
{
    Q_OBJECT
public:
    // Starts filled with the mounted volumes and follows them.
    explicit DriveList(QWidget* parent = nullptr);

    MountedVolumes& volumes() { return *volumes_; }

    // Offers a fixed set instead of the mounted volumes, which are no longer followed.
    void setDrives(const QList<DriveInfo>& drives);
    const QList<DriveInfo>& drives() const { return drives_; }
    // Reads the mount table again now rather than when it next signals.
    void refreshDrives();

    QString Drive() const; // designation of the selected drive, empty when none
    // Accepts a designation or a bare root path; an unknown drive raises
    // rec::Error DeviceUnavailable and keeps the selection.
    void setDrive(const QString& designation);
    DriveInfo currentDriveInfo() const;

    // While held (long work on the selected drive), changes of the mount table
    // wait; they are applied when the last hold ends. Nests.
    void setChangesHeld(bool held);

    // The designation as the closed box shows it: the mount path elided in the
    // middle to fit, the label kept whole.
    QString shownText() const;
    // The tool tip: the box's own, followed by the whole designation when the
    // closed box cuts it.
    QString toolTipShown() const;

    // Gives back a drive that is no mounted volume (a disc image), or nothing.
    using DriveOpener = std::function<std::optional<DriveInfo>()>;
    // Offers an entry after the drives whose pick asks `open` for another drive;
    // a drive it gives joins the list and is selected, and stays in the list
    // while the program runs. Given nothing, the selection stays as it was.
    void offerOpenedDrives(const QString& entryText, DriveOpener open);

signals:
    // Once for every change of the selected drive or of the medium in it, and once
    // for every pick by the user, even of the drive already selected: the lists
    // and the proposed title are then read again.
    void Change();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fill(const QList<DriveInfo>& drives);
    void followVolumes();
    void pickedByUser(int index);
    int preferredIndex() const;
    void announceIfChanged();
    void announce();
    void fitPopupToItems();
    void openOtherDrive();

    MountedVolumes* volumes_;
    bool following_ = true;
    int holds_ = 0;
    bool changedWhileHeld_ = false;
    QList<DriveInfo> drives_; // base_, then opened_
    QList<DriveInfo> base_; // the mounted volumes or the fixed set
    QList<DriveInfo> opened_;
    QString openerText_;
    DriveOpener opener_;
    QByteArray wantedRoot_; // the drive last picked, kept while it is mounted
    DriveInfo announced_;
    quint64 announcements_ = 0;
};

} // namespace wdg
