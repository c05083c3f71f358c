// The drive list's "Disc image…" entry in the main window: a chosen image stands
// as a drive with its label proposed and its folders listed; a cancelled choice
// or an unreadable image leaves the selection as it was.
#include "../images/ImageMaker.h"
#include "WindowRig.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace mabrixtest;

namespace {

TEST(WindowDiscImage, AChosenImageStandsAsADriveAndTheSelectionStaysOtherwise)
{
    WindowRig rig;
    makeTree(rig.tree, { QStringLiteral("SETUP.EXE"), QStringLiteral("Docs/read.txt") });
    const QString image = rig.folder.filePath(QStringLiteral("disc.iso"));
    makeImage(ImageKind::RockRidgeJoliet, rig.tree, QStringLiteral("My Image"), image);
    const QString broken = rig.folder.filePath(QStringLiteral("broken.iso"));
    writeAll(broken, readAll(image).left(18 * 2048));

    rig.open();
    auto* drives = rig.child<wdg::DriveList>("Drive1");
    auto* title = rig.child<QLineEdit>("txtVolume");
    auto* folders = rig.child<wdg::FolderList>("drDirs");
    auto* files = rig.child<wdg::FileList>("flFiles");
    ASSERT_EQ(drives->itemText(drives->count() - 1), QStringLiteral("Disc image\u2026"));
    const QString before = drives->Drive();
    const auto pickEntry = [drives] { emit drives->activated(drives->count() - 1); };

    rig.dialogs.cancelOpen();
    pickEntry();
    EXPECT_EQ(drives->Drive(), before);

    rig.dialogs.chooseFileToOpen(broken);
    rig.dialogs.pressButton(dlg::Answer::Ok);
    pickEntry();
    EXPECT_EQ(drives->Drive(), before);
    ASSERT_EQ(rig.dialogs.shown().size(), 3); // cancelled, chosen, the message
    EXPECT_EQ(rig.dialogs.shown()[1].kind, dlg::ScriptedDialogs::Kind::OpenFile);
    EXPECT_TRUE(rig.dialogs.shown()[1].filter.contains(QLatin1String("*.iso;*.img;*.udf")));
    EXPECT_TRUE(rig.dialogs.shown()[2].prompt.startsWith(
        QStringLiteral("The disc image %1 cannot be read: it is cut short").arg(broken)))
        << qPrintable(rig.dialogs.shown()[2].prompt);

    rig.dialogs.chooseFileToOpen(image);
    pickEntry();
    EXPECT_EQ(drives->Drive(), image + QStringLiteral(" [My Image]"));
    EXPECT_EQ(title->text(), QStringLiteral("My Image"));
    ASSERT_EQ(folders->ListCount(), 1);
    EXPECT_EQ(folders->List(0), image + QStringLiteral("/Docs"));
    ASSERT_EQ(files->ListCount(), 1);
    EXPECT_EQ(files->List(0), QStringLiteral("SETUP.EXE"));
    // The entry is still offered after the image.
    EXPECT_EQ(drives->itemText(drives->count() - 1), QStringLiteral("Disc image\u2026"));
}

} // namespace
