/*
 * Checks that the main window's drive list follows the fake mount table. A disc mounted before the
 * window opens is selected at start, with its label put in the volume box. One mounted while
 * running is offered and selected after a reread. Unmounting it falls back to the root drive
 * without a message box. The fixture builds the disc tree in SetUp and skips when labelled
 * filesystems cannot be made. Each test arranges its mounts before calling openWindow, since the
 * widget pointers are only looked up once the window is open.
 */
#include "WindowRig.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using mabrixtest::WindowRig;
using zvtest::FakeMountTable;

namespace {

class WindowDrives : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!FakeMountTable::canMakeLabels())
            GTEST_SKIP() << "mkfs.ext4 is not installed";
        mabrixtest::makeTree(rig.tree, { QStringLiteral("SETUP.EXE"), QStringLiteral("DOCS/") });
    }

    void openWindow()
    {
        rig.open();
        drives = rig.child<wdg::DriveList>("Drive1");
        folders = rig.child<wdg::FolderList>("drDirs");
        files = rig.child<wdg::FileList>("flFiles");
        title = rig.child<QLineEdit>("txtVolume");
    }

    WindowRig rig;
    wdg::DriveList* drives = nullptr;
    wdg::FolderList* folders = nullptr;
    wdg::FileList* files = nullptr;
    QLineEdit* title = nullptr;
};

TEST_F(WindowDrives, AtStartTheLatestDiscIsSelectedAndItsLabelProposed)
{
    rig.mounts.mount(rig.tree, QStringLiteral("START"));
    openWindow();
    EXPECT_EQ(drives->Drive(), rig.tree + QStringLiteral(" [START]"));
    EXPECT_EQ(title->text(), QStringLiteral("START"));
    EXPECT_EQ(folders->Path(), rig.tree);
    // The tree holds SETUP.EXE and a DOCS folder, and only the file counts in the file list.
    EXPECT_EQ(files->ListCount(), 1);
}

TEST_F(WindowDrives, ADiscMountedWhileRunningIsOfferedAndOneTakenOutLeaves)
{
    openWindow();
    ASSERT_EQ(drives->drives().size(), 1);
    EXPECT_EQ(drives->Drive(), QStringLiteral("/"));

    rig.mounts.mount(rig.tree, QStringLiteral("LATER"));
    drives->volumes().reread(); // as the mount table's signal does
    EXPECT_EQ(drives->drives().size(), 2);
    EXPECT_EQ(drives->Drive(), rig.tree + QStringLiteral(" [LATER]"));
    EXPECT_EQ(title->text(), QStringLiteral("LATER"));
    EXPECT_EQ(folders->Path(), rig.tree);
    EXPECT_EQ(files->List(0), QStringLiteral("SETUP.EXE"));

    rig.mounts.unmount(rig.tree);
    drives->volumes().reread();
    EXPECT_EQ(drives->drives().size(), 1);
    EXPECT_EQ(drives->Drive(), QStringLiteral("/"));
    EXPECT_EQ(folders->Path(), QStringLiteral("/"));
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
}

} // namespace
