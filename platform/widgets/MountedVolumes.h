// The volumes of this machine worth cataloguing (no pseudo or system file
// systems, readable mount points), kept current while the program runs: the
// kernel's mount table signals every mount and unmount through poll, which a
// socket notifier turns into a fresh read. Tests point it at a table of their own
// and call reread() after changing it.
#pragma once

#include "DriveInfo.h"

#include <QList>
#include <QObject>
#include <QString>

class QSocketNotifier;

namespace wdg {

class MountedVolumes : public QObject
{
    Q_OBJECT
public:
    static inline const QString MachineTable = QStringLiteral("/proc/self/mountinfo");

    explicit MountedVolumes(QObject* parent = nullptr); // reads and watches MachineTable
    ~MountedVolumes() override;

    // Tests point every instance made from now on at a table of their own; an
    // empty path goes back to the machine's.
    static void setTableForNewInstances(const QString& path);

    // Reads the table at path from now on; changed() when that changes the drives.
    void setTablePath(const QString& path);
    const QString& tablePath() const { return path_; }

    // "/" first, whatever it is mounted from, then the others by mount path.
    const QList<DriveInfo>& drives() const { return drives_; }

    // Reads the table again (labels included); changed() when the drives differ.
    void reread();

signals:
    void changed();

private:
    void watch();
    QList<DriveInfo> read() const;

    QString path_;
    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    QList<DriveInfo> drives_;
};

} // namespace wdg
