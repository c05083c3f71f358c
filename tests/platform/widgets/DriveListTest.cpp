/*
 * Tests how mounted volumes become drives in a DriveList combo box. MountTable::parse reads mount
 * table lines. MountedVolumes turns such a table into DriveInfo entries with the root first; it
 * reads the machine's own table or one written by FakeMountTable over FolderTree folders.
 * DriveList follows those volumes, selecting the latest disc until the user picks a drive, and
 * emits Change once for each real change of selection. The last cases check elided text and the
 * tool tip in a narrow box, and selection by designation or root path.
 */
#include "widgets/DriveList.h"
#include "FakeMountTable.h"
#include "FolderTree.h"
#include "recordset/Error.h"
#include "widgets/MountTable.h"
#include "widgets/MountedVolumes.h"
#include "widgets/WidgetError.h"

#include <QSignalSpy>

using wdg::DriveInfo;
using wdg::DriveList;
using zvtest::FakeMountTable;

namespace {

TEST(MountTable, ReadsTheKernelsLinesAndUndoesEscapes)
{
    // Three of the five lines parse: "not a mount line" and the line with a relative mount point
    // are dropped.
    const QByteArray text
        = "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
          "45 27 7:0 / /media/My\\040Disc\\134x rw,relatime shared:5 master:1 - ext4 /dev/loop0 "
          "rw\n"
          "not a mount line\n"
          "46 27 11:0 / /media/cd ro - iso9660 /dev/sr0 ro\n"
          "47 27 8:17 / relative rw - ext4 /dev/sdb1 rw\n";
    const QList<wdg::MountEntry> entries = wdg::MountTable::parse(text);
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].mountPoint, "/proc");
    EXPECT_EQ(entries[1].id, 45);
    EXPECT_EQ(entries[1].parentId, 27);
    // Major and minor come from the 7:0 field.
    EXPECT_EQ(entries[1].major, 7u);
    EXPECT_EQ(entries[1].minor, 0u);
    // The octal escape \040 becomes a space and \134 a backslash, and the fields before the "-"
    // separator do not shift the later columns.
    EXPECT_EQ(entries[1].mountPoint, "/media/My Disc\\x"); // optional fields skipped
    EXPECT_EQ(entries[1].fileSystemType, "ext4");
    EXPECT_EQ(entries[1].source, "/dev/loop0");
    EXPECT_EQ(entries[2].fileSystemType, "iso9660");
}

// Drives read from a table of the test's own: the root, then the offered mounts.
class MountedDrives : public testing::Test
{
protected:
    // Gathers root paths in list order so whole lists can be compared at once.
    QStringList roots(const QList<DriveInfo>& drives) const
    {
        QStringList paths;
        for (const DriveInfo& drive : drives)
            paths << drive.rootPath;
        return paths;
    }

    // The fake table is written to a file the volumes are pointed at, and the FolderTree supplies
    // the folders used as mount points.
    FakeMountTable table;
    FolderTree discs;
};

TEST_F(MountedDrives, OffersTheRootFirstAndSkipsSystemAndPseudoMounts)
{
    discs.addFolder("b");
    discs.addFolder("a");
    table.mount(discs.path("b"));
    table.mount(discs.path("a"), {}, FakeMountTable::Kind::FixedDisk);
    // A mount point with no folder behind it is not offered.
    table.mount(discs.path("gone")); // a mount point that cannot be read
    wdg::MountedVolumes volumes;
    volumes.setTablePath(table.path());

    // The root comes first, then a before b, although b was mounted first.
    EXPECT_EQ(roots(volumes.drives()), (QStringList { "/", discs.path("a"), discs.path("b") }));
    EXPECT_EQ(volumes.drives()[0].designation, "/");
    // Only the FixedDisk mount is not removable; a mount of the default kind is.
    EXPECT_FALSE(volumes.drives()[1].removable);
    EXPECT_TRUE(volumes.drives()[2].removable);
}

TEST_F(MountedDrives, TheMachinesTableOffersNoSystemAreas)
{
    wdg::MountedVolumes volumes;
    // No setTablePath here, so the machine's own table is read.
    ASSERT_FALSE(volumes.drives().isEmpty());
    EXPECT_EQ(volumes.drives().first().rootPath, "/");
    for (const DriveInfo& drive : volumes.drives())
        for (const char* area : { "/proc", "/sys", "/dev" })
            EXPECT_FALSE(drive.rootPath.startsWith(QLatin1String(area)))
                << qPrintable(drive.rootPath);
}

TEST_F(MountedDrives, LabelsAreReadFromTheVolumeAndKeptApartFromThePath)
{
    // A label needs a real ext4 volume, so the test is skipped when mkfs.ext4 is missing.
    if (!FakeMountTable::canMakeLabels())
        GTEST_SKIP() << "mkfs.ext4 is not installed";
    discs.addFolder("cd [1]");
    table.mount(discs.path("cd [1]"), QStringLiteral("My [Disc] \u00e9"));
    wdg::MountedVolumes volumes;
    volumes.setTablePath(table.path());

    ASSERT_EQ(volumes.drives().size(), 2);
    const DriveInfo& drive = volumes.drives()[1];
    EXPECT_EQ(drive.rootPath, discs.path("cd [1]"));
    EXPECT_EQ(drive.label, QStringLiteral("My [Disc] \u00e9"));
    // The designation is the root path followed by the label in brackets; brackets inside the
    // label stay as they are, which is why rootPath and label are kept as separate fields.
    EXPECT_EQ(drive.designation, discs.path("cd [1]") + QStringLiteral(" [My [Disc] \u00e9]"));
    EXPECT_FALSE(drive.volumeId.isEmpty());
}

TEST_F(MountedDrives, ALaterMountOnTheSameFolderHidesTheEarlierOne)
{
    discs.addFolder("cd");
    table.mount(discs.path("cd"));
    // mount returns the new mount's id; only the later mount on cd is offered, as the single drive
    // after the root.
    const int second = table.mount(discs.path("cd"));
    wdg::MountedVolumes volumes;
    volumes.setTablePath(table.path());
    ASSERT_EQ(volumes.drives().size(), 2);
    EXPECT_EQ(volumes.drives()[1].mountId, second);
}

TEST_F(MountedDrives, RereadSignalsOnlyWhenTheDrivesChange)
{
    discs.addFolder("cd");
    wdg::MountedVolumes volumes;
    volumes.setTablePath(table.path());
    QSignalSpy changes(&volumes, &wdg::MountedVolumes::changed);
    volumes.reread();
    // A reread that finds nothing new emits no changed signal.
    EXPECT_EQ(changes.count(), 0);
    table.mount(discs.path("cd"));
    volumes.reread();
    EXPECT_EQ(changes.count(), 1);
    table.unmount(discs.path("cd"));
    volumes.reread();
    EXPECT_EQ(changes.count(), 2);
    // After the unmount only the root remains.
    EXPECT_EQ(roots(volumes.drives()), QStringList { "/" });
}

// A drive list that follows a table of the test's own, with the user's picks
// made as the combo box makes them.
class FollowedDrives : public testing::Test
{
protected:
    void SetUp() override
    {
        for (const char* name : { "cd", "usb", "disk" })
            discs.addFolder(name);
        // The list follows its own MountedVolumes, so pointing it at the fake table makes reread()
        // update the list.
        list.volumes().setTablePath(table.path());
    }

    void pick(const QString& root)
    {
        const int index = list.findText(root, Qt::MatchStartsWith);
        ASSERT_GE(index, 0) << qPrintable(root);
        list.setCurrentIndex(index);
        // Emitting activated after setCurrentIndex copies what the combo box does on a user's
        // choice.
        emit list.activated(index);
    }

    void reread() { list.volumes().reread(); }

    QString selectedRoot() const { return list.currentDriveInfo().rootPath; }

    FakeMountTable table;
    FolderTree discs;
    DriveList list;
};

TEST_F(FollowedDrives, WithoutADiscTheRootIsSelected)
{
    table.mount(discs.path("disk"), {}, FakeMountTable::Kind::FixedDisk);
    reread();
    // The fixed disk is offered but not selected, so the root stays current.
    EXPECT_EQ(list.count(), 2);
    EXPECT_EQ(selectedRoot(), "/");
}

TEST_F(FollowedDrives, TheLatestDiscIsSelectedUntilTheUserPicksADrive)
{
    QSignalSpy changes(&list, &DriveList::Change);
    table.mount(discs.path("usb"));
    reread();
    EXPECT_EQ(selectedRoot(), discs.path("usb"));
    table.mount(discs.path("cd")); // sorts before usb, mounted after it
    reread();
    // The selection follows the latest mount rather than the sort order, and each move emits
    // Change.
    EXPECT_EQ(selectedRoot(), discs.path("cd"));
    EXPECT_EQ(changes.count(), 2);

    pick(discs.path("usb"));
    table.mount(discs.path("disk"));
    reread();
    EXPECT_EQ(list.count(), 4); // offered without a restart
    // After the user's pick a new mount is still added to the list but no longer moves the
    // selection; the pick itself was the third Change.
    EXPECT_EQ(selectedRoot(), discs.path("usb"));
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(FollowedDrives, AnEjectedDiscLeavesAndThePickedDriveComesBackWithItsNextDisc)
{
    table.mount(discs.path("cd"));
    table.mount(discs.path("usb"));
    reread();
    pick(discs.path("cd"));
    QSignalSpy changes(&list, &DriveList::Change);

    table.unmount(discs.path("cd"));
    reread();
    EXPECT_EQ(list.findText(discs.path("cd"), Qt::MatchStartsWith), -1);
    // With the picked cd gone, the selection falls to usb and Change fires once.
    EXPECT_EQ(selectedRoot(), discs.path("usb"));
    EXPECT_EQ(changes.count(), 1);

    table.mount(discs.path("cd"));
    reread();
    // When cd mounts again, the user's earlier pick is restored.
    EXPECT_EQ(selectedRoot(), discs.path("cd"));
    EXPECT_EQ(changes.count(), 2);
}

TEST_F(FollowedDrives, ANewDiscInTheSelectedDriveIsAChangeEvenUnderTheSameName)
{
    table.mount(discs.path("cd"));
    reread();
    const DriveInfo first = list.currentDriveInfo();
    QSignalSpy changes(&list, &DriveList::Change);

    // Both discs have no label: only the mount tells them apart.
    table.unmount(discs.path("cd"));
    table.mount(discs.path("cd"));
    reread();
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(list.Drive(), first.designation);
    // The designation is unchanged, but the mount id differs, and that alone counts as a change.
    EXPECT_NE(list.currentDriveInfo().mountId, first.mountId);
}

TEST_F(FollowedDrives, PickingTheSelectedDriveAgainReadsItAgain)
{
    if (!FakeMountTable::canMakeLabels())
        GTEST_SKIP() << "mkfs.ext4 is not installed";
    table.mount(discs.path("cd"), QStringLiteral("FIRST"));
    reread();
    QSignalSpy changes(&list, &DriveList::Change);
    pick(discs.path("cd"));
    EXPECT_EQ(changes.count(), 1);

    // The table has changed, but its signal has not been handled yet.
    table.unmount(discs.path("cd"));
    table.mount(discs.path("cd"), QStringLiteral("SECOND"));
    // Picking cd again before any reread reads its volume afresh and finds the new label, so
    // Change fires although the same entry was picked.
    pick(discs.path("cd"));
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(list.currentDriveInfo().label, QStringLiteral("SECOND"));
}

TEST_F(FollowedDrives, HeldChangesWaitUntilTheLastHoldEnds)
{
    table.mount(discs.path("cd"));
    reread();
    QSignalSpy changes(&list, &DriveList::Change);
    list.setChangesHeld(true);
    // Holds are counted: two holds need two releases.
    list.setChangesHeld(true);
    table.unmount(discs.path("cd"));
    reread();
    // While held, the selection stays on the unmounted cd.
    EXPECT_EQ(selectedRoot(), discs.path("cd"));
    list.setChangesHeld(false);
    EXPECT_EQ(changes.count(), 0);
    list.setChangesHeld(false);
    // Only the last release applies the pending change, moving to the root with a single Change.
    EXPECT_EQ(selectedRoot(), "/");
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(FollowedDrives, TheClosedBoxShowsALongDesignationElidedInTheMiddle)
{
    const QString longName = QStringLiteral("ACME_PRODUCTS_INSTALL_DISC_2001_EDITION");
    discs.addFolder(longName);
    table.mount(discs.path(longName));
    reread();
    // At this width the designation does not fit, so it is elided in the middle: U+2026 appears
    // and the first and last three characters are kept.
    list.resize(193, 21);
    const QString shown = list.shownText();
    EXPECT_LT(shown.size(), list.Drive().size());
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << qPrintable(shown);
    EXPECT_TRUE(shown.startsWith(list.Drive().left(3))) << qPrintable(shown);
    EXPECT_TRUE(shown.endsWith(list.Drive().right(3))) << qPrintable(shown);

    list.resize(2000, 21);
    // When wide enough, the full designation is shown.
    EXPECT_EQ(list.shownText(), list.Drive());
}

// A label with brackets and quotes of its own stays whole in a narrow box; the
// mount path gives way, and the tool tip then carries the whole designation.
TEST(DriveList, TheClosedBoxCutsTheMountPathAndKeepsTheLabel)
{
    const QString label = QStringLiteral("Disc'1 [x]");
    DriveList list;
    list.setDrives(
        { DriveInfo::fromRoot(QStringLiteral("/mnt/mabrix-a-rather-long-mount-point"), label) });
    list.setToolTip(QStringLiteral("Select Drive from List"));
    // The width is taken from a few path characters plus the bracketed label, so only the path can
    // give way.
    list.resize(
        list.fontMetrics().horizontalAdvance(QStringLiteral("/mnt/ma [") + label + u']') + 40, 21);

    const QString shown = list.shownText();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(" [") + label + u']')) << qPrintable(shown);
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << qPrintable(shown);
    // While the text is cut, the tool tip adds the full designation on a new line; once it fits,
    // the tool tip is the plain one.
    EXPECT_EQ(list.toolTipShown(), QStringLiteral("Select Drive from List\n") + list.Drive());

    list.resize(2000, 21);
    EXPECT_EQ(list.toolTipShown(), QStringLiteral("Select Drive from List"));
}

class OfferedDrives : public testing::Test
{
protected:
    void SetUp() override
    {
        cdrom.addFile("SETUP.EXE");
        // The cdrom has a label and the usb none, so their designations are "root [MYDISC]" and
        // the bare root.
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
    EXPECT_EQ(list.currentDriveInfo().label, "MYDISC");
}

TEST_F(OfferedDrives, EverySelectionChangeSignalsExactlyOnce)
{
    QSignalSpy changes(&list, &DriveList::Change);
    list.setDrive(usb.root()); // by designation (no label: the root itself)
    EXPECT_EQ(changes.count(), 1);
    list.setDrive(usb.root()); // unchanged
    EXPECT_EQ(changes.count(), 1);
    list.setCurrentIndex(0); // as the user picks
    emit list.activated(0);
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(list.Drive(), cdrom.root() + " [MYDISC]");
    list.setDrive(usb.root()); // by root path
    list.setDrive(cdrom.root()); // a labelled drive picked by its root path
    // Each of the last two calls moves the selection, taking the count from 2 to 4, and a labelled
    // drive is found by its root path alone.
    EXPECT_EQ(changes.count(), 4);
}

TEST_F(OfferedDrives, NewDriveSetSignalsOnlyWhenTheSelectionMoves)
{
    QSignalSpy changes(&list, &DriveList::Change);
    list.setDrives({ DriveInfo::fromRoot(cdrom.root(), "MYDISC") });
    // Keeping the selected cdrom as the only drive leaves the selection in place, so no Change
    // fires.
    EXPECT_EQ(changes.count(), 0);
    list.setDrives({ DriveInfo::fromRoot(usb.root(), "") });
    EXPECT_EQ(changes.count(), 1);
    list.setDrives({});
    // An empty drive set clears the selection, which counts as a change and leaves Drive empty.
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
        // An unknown designation throws DeviceUnavailable, and the selection and the signal count
        // stay as they were.
        EXPECT_EQ(error.number(), wdg::WidgetError::DeviceUnavailable);
    }
    EXPECT_EQ(list.Drive(), cdrom.root() + " [MYDISC]");
    EXPECT_EQ(changes.count(), 0);
}

} // namespace
