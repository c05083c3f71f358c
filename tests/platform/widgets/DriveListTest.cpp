#include "widgets/DriveList.h"
#include "FolderTree.h"
#include "recordset/Error.h"
#include "widgets/WidgetError.h"

#include <QSignalSpy>

using wdg::DriveInfo;
using wdg::DriveList;

namespace {

TEST(DriveInfo, DesignationIsRootPlusLabelInBrackets)
{
    EXPECT_EQ(DriveInfo::fromRoot("/media/cd", "MYDISC").designation, "/media/cd [MYDISC]");
    EXPECT_EQ(DriveInfo::fromRoot("/media/cd", "").designation, "/media/cd");
    EXPECT_EQ(DriveInfo::rootOfDesignation("/media/cd [MYDISC]"), QString("/media/cd"));
    EXPECT_EQ(DriveInfo::rootOfDesignation("/media/cd [a [b]]"), QString("/media/cd"));
    EXPECT_FALSE(DriveInfo::rootOfDesignation("/media/cd").has_value());
    EXPECT_FALSE(DriveInfo::rootOfDesignation("relative [X]").has_value());
}

TEST(DriveList, MountedDrivesStartWithTheRootAndSkipPseudoFileSystems)
{
    const QList<DriveInfo> drives = DriveList::mountedDrives();
    ASSERT_FALSE(drives.isEmpty());
    EXPECT_EQ(drives.first().rootPath, "/");
    for (const DriveInfo& drive : drives) {
        EXPECT_FALSE(drive.rootPath.startsWith("/proc") || drive.rootPath.startsWith("/sys")
            || drive.rootPath.startsWith("/dev"))
            << drive.rootPath.toStdString();
        EXPECT_EQ(drive.designation, DriveInfo::fromRoot(drive.rootPath, drive.label).designation);
    }
}

TEST(DriveList, RefreshKeepsTheSelectedDriveQuietly)
{
    DriveList list;
    ASSERT_GT(list.count(), 0);
    list.setCurrentIndex(list.count() - 1);
    const QString chosen = list.Drive();
    QSignalSpy changes(&list, &DriveList::Change);
    list.refreshDrives();
    EXPECT_EQ(list.Drive(), chosen);
    EXPECT_EQ(changes.count(), 0);
}

class OfferedDrives : public testing::Test
{
protected:
    void SetUp() override
    {
        cdrom.addFile("SETUP.EXE");
        list.setDrives(
            { DriveInfo::fromRoot(cdrom.root(), "MYDISC"), DriveInfo::fromRoot(usb.root(), "") });
    }

    FolderTree cdrom;
    FolderTree usb;
    DriveList list;
};

TEST_F(OfferedDrives, FirstDriveIsSelected)
{
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(list.Drive(), cdrom.root() + " [MYDISC]");
    EXPECT_EQ(list.currentDriveInfo().rootPath, cdrom.root());
    EXPECT_EQ(DriveList::VolumeLabel(list.currentDriveInfo()), "MYDISC");
}

TEST_F(OfferedDrives, EverySelectionChangeSignalsExactlyOnce)
{
    QSignalSpy changes(&list, &DriveList::Change);
    list.setDrive(usb.root()); // by designation (no label: the root itself)
    EXPECT_EQ(changes.count(), 1);
    list.setDrive(usb.root()); // unchanged
    EXPECT_EQ(changes.count(), 1);
    list.setCurrentIndex(0); // as the user picks
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(list.Drive(), cdrom.root() + " [MYDISC]");
    list.setDrive(usb.root() + ""); // same drive again by root path
    list.setDrive(cdrom.root()); // a labelled drive picked by its root path
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(OfferedDrives, NewDriveSetSignalsOnlyWhenTheSelectionMoves)
{
    QSignalSpy changes(&list, &DriveList::Change);
    list.setDrives({ DriveInfo::fromRoot(cdrom.root(), "MYDISC") });
    EXPECT_EQ(changes.count(), 0);
    list.setDrives({ DriveInfo::fromRoot(usb.root(), "") });
    EXPECT_EQ(changes.count(), 1);
    list.setDrives({});
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(list.Drive(), QString());
}

TEST_F(OfferedDrives, UnknownDriveRaisesAndKeepsTheSelection)
{
    QSignalSpy changes(&list, &DriveList::Change);
    try {
        list.setDrive("/nowhere [X]");
        ADD_FAILURE() << "no error";
    } catch (const rec::Error& error) {
        EXPECT_EQ(error.number(), wdg::WidgetError::DeviceUnavailable);
    }
    EXPECT_EQ(list.Drive(), cdrom.root() + " [MYDISC]");
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
