/*
 * Sends synthetic mouse and focus events to the main window's controls and checks what they set
 * off. The grid's popup menu is tested with MenuCase parameters: a right-button release shows the
 * menu only when the current column is 2 or 3, captions its items after that column's heading, and
 * places it at the pointer. Any other button or column leaves the menu hidden and the captions
 * plain. Pointer moves and drive focus set the status bar's first panel. A drive whose root cannot
 * be read is reported while the folder list and the typed volume title stay as they were.
 */
#include "WindowRig.h"
#include "widgets/DriveList.h"
#include "widgets/FlexGrid.h"
#include "widgets/FolderList.h"
#include "widgets/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

using mabrixtest::WindowRig;

namespace {

// Builds a release with no buttons still held at a widget-local point and delivers it straight to
// the target, so no real pointer or window system takes part.
void releaseOver(QWidget* target, QPoint position, Qt::MouseButton button)
{
    const QPointF local(position);
    QMouseEvent release(QEvent::MouseButtonRelease, local, target->mapToGlobal(local), button,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &release);
}

// The move lands on the target's centre, where the hover hint is picked up.
void moveOver(QWidget* target)
{
    const QPointF local(target->width() / 2.0, target->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(target, &move);
}

struct MenuCase
{
    int currentColumn;
    Qt::MouseButton button;
    const char* heading; // nullptr: no menu
};

class GridMenuTest : public ::testing::TestWithParam<MenuCase>
{
};

TEST_P(GridMenuTest, FollowsTheCurrentColumnNotThePointer)
{
    const MenuCase& menuCase = GetParam();
    WindowRig rig;
    rig.addSampleRows();
    frmMabrix& window = rig.open();
    window.show();
    auto* grid = rig.child<wdg::FlexGrid>("grdSoftwares");
    auto* popup = rig.child<QMenu>("mnuPopup");
    grid->setCurrentIndex(grid->model()->index(1, menuCase.currentColumn));
    ASSERT_EQ(grid->Col(), menuCase.currentColumn);

    // The pointer is over another column than the current one, even over a column
    // that never gets the menu.
    const int otherColumn = menuCase.currentColumn >= 2 ? 0 : 3;
    const QPoint pointer = grid->visualRect(grid->model()->index(0, otherColumn)).center();
    releaseOver(grid->viewport(), pointer, menuCase.button);

    if (!menuCase.heading) {
        EXPECT_FALSE(popup->isVisible());
        EXPECT_EQ(rig.child<QAction>("mnuFind")->text(), QStringLiteral("Find"));
        EXPECT_EQ(rig.child<QAction>("mnuSort")->text(), QStringLiteral("Sort"));
        return;
    }
    ASSERT_TRUE(popup->isVisible());
    const QString heading = QString::fromUtf8(menuCase.heading);
    EXPECT_EQ(rig.child<QAction>("mnuFind")->text(), QStringLiteral("Find In ") + heading);
    EXPECT_EQ(rig.child<QAction>("mnuFilter")->text(), QStringLiteral("Filter By ") + heading);
    EXPECT_EQ(rig.child<QAction>("mnuSort")->text(), QStringLiteral("Sort By ") + heading);
    EXPECT_EQ(rig.child<QAction>("mnuClearFilter")->text(), QStringLiteral("Clear Filter"));
    EXPECT_EQ(rig.child<QAction>("mnuFindNext")->text(), QStringLiteral("Find Next"));
    EXPECT_EQ(popup->defaultAction(), rig.child<QAction>("mnuSort"));
    // The pointer is in viewport coordinates; mapping it through the grid to global coordinates
    // gives where the popup must appear, with two pixels allowed for rounding.
    const QPoint expected = grid->mapToGlobal(grid->viewport()->mapTo(grid, pointer));
    EXPECT_LE((popup->pos() - expected).manhattanLength(), 2);
    popup->hide();
    // The captions stay for the menu bar's Edit menu too.
    EXPECT_EQ(rig.child<QAction>("mnuFind")->text(), QStringLiteral("Find In ") + heading);
}

// Only the first two cases, right clicks with the current column on 2 or 3, expect a menu; each
// heading is that column's grid caption.
INSTANTIATE_TEST_SUITE_P(Clicks, GridMenuTest,
    ::testing::Values(MenuCase { 2, Qt::RightButton, "software name" },
        MenuCase { 3, Qt::RightButton, "Path" }, MenuCase { 0, Qt::RightButton, nullptr },
        MenuCase { 1, Qt::RightButton, nullptr }, MenuCase { 2, Qt::LeftButton, nullptr },
        MenuCase { 3, Qt::MiddleButton, nullptr }));

TEST(StatusHints, PointerMovesAndDriveFocusSetTheFirstPanel)
{
    WindowRig rig;
    rig.addSampleRows();
    rig.open();
    auto* status = rig.child<wdg::StatusBar>("StBar");
    auto* grid = rig.child<wdg::FlexGrid>("grdSoftwares");
    auto* folders = rig.child<wdg::FolderList>("drDirs");

    // The panel is cleared before each move, so a match proves that move set the hint rather than
    // an earlier one.
    const std::pair<QWidget*, const char*> moves[] = {
        { rig.child<QWidget>("txtVolume"), "Insert the CD volume" },
        { rig.child<QWidget>("cmdUPdate"), "Click for Update the CD Volume" },
        { rig.child<QWidget>("cmdsearch"), "Click this button and find the softwares" },
        { folders->viewport(), "Select Folder from the List" },
        { grid->viewport(), "List from software-To sort,Find and filters from the Right Click" },
    };
    for (const auto& [target, hint] : moves) {
        status->setPanelText(1, QString());
        moveOver(target);
        EXPECT_EQ(status->panelText(1), QString::fromUtf8(hint)) << hint;
    }

    // The hint stays when the pointer moves on over a control without a hint.
    moveOver(rig.child<QWidget>("cmdExportCSV"));
    EXPECT_EQ(status->panelText(1),
        QStringLiteral("List from software-To sort,Find and filters from the Right Click"));

    // Drive1 takes its hint from gaining focus rather than from the pointer passing over it.
    QFocusEvent focusIn(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(rig.child<QWidget>("Drive1"), &focusIn);
    EXPECT_EQ(status->panelText(1), QStringLiteral("Select Drive from the List"));
}

TEST(DriveChange, AnUnreadableDriveIsReportedAndTheListsKeepTheirFolder)
{
    WindowRig rig;
    rig.open();
    auto* drives = rig.child<wdg::DriveList>("Drive1");
    auto* folders = rig.child<wdg::FolderList>("drDirs");
    auto* title = rig.child<QLineEdit>("txtVolume");
    // Setting a single drive selects it, which also proposes its label as the volume title,
    // checked just below.
    drives->setDrives({ wdg::DriveInfo::fromRoot(rig.tree, QStringLiteral("GOOD")) });
    ASSERT_EQ(title->text(), QStringLiteral("GOOD"));
    title->setText(QStringLiteral("typed"));

    const QString missing = rig.folder.filePath(QStringLiteral("ejected"));
    rig.dialogs.pressButton(dlg::Answer::Ok);
    // The folder under this root was never made, so selecting it raises an error box, answered by
    // the Ok pressed beforehand.
    drives->setDrives({ wdg::DriveInfo::fromRoot(missing, QStringLiteral("GONE")) });

    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    const auto& box = rig.dialogs.shown().first();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error Number "))) << qPrintable(box.prompt);
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("\r\n")));
    EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
    EXPECT_EQ(box.buttons, dlg::Buttons::Ok);
    EXPECT_EQ(box.caption, QStringLiteral("Mabrix"));
    // The drive list keeps showing the unreadable drive while the folder list and the title stay
    // with the previous good one.
    EXPECT_EQ(drives->Drive(), missing + QStringLiteral(" [GONE]"));
    EXPECT_EQ(folders->Path(), rig.tree);
    EXPECT_EQ(title->text(), QStringLiteral("typed"));
}

} // namespace
