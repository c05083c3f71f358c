/*
 * Checks the main window's fixed appearance once WindowRig opens it: control geometry, captions,
 * fonts, tool tips, colours and menus. Expected rectangles are the form's twip positions divided
 * by 15, and one-line labels may widen to fit their text. Further tests send tool-tip help events
 * to the grid and the folder list, compare the wrapped heights of the guide labels so none
 * overlaps the next, and trigger the help index to show it raises nothing.
 */
#include "WindowRig.h"
#include "widgets/FlexGrid.h"
#include "widgets/StatusBar.h"

#include "widgets/FolderList.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QToolTip>
#include <gtest/gtest.h>

using mabrixtest::WindowRig;

namespace {

struct Placement
{
    const char* name;
    QRect pixels; // twips / 15
};

TEST(WindowLayout, ControlsSitWhereTheTwipsPutThem)
{
    WindowRig rig;
    rig.open();
    const Placement placements[] = {
        { "Label4", { 16, 40, 57, 17 } },
        { "Drive1", { 16, 56, 193, 21 } },
        { "Label3", { 16, 88, 81, 17 } },
        { "drDirs", { 16, 104, 329, 156 } },
        { "Label5", { 16, 264, 81, 17 } },
        { "flFiles", { 16, 288, 329, 340 } },
        { "Label11", { 416, 16, 233, 25 } },
        { "Label6", { 416, 48, 353, 17 } },
        { "Label8", { 416, 96, 401, 33 } },
        { "Label10", { 416, 144, 401, 25 } },
        { "Shape2", { 856, 56, 153, 81 } },
        { "Label1", { 864, 56, 129, 17 } },
        { "txtVolume", { 864, 72, 137, 25 } },
        { "cmdUPdate", { 864, 104, 135, 25 } },
        { "Shape1", { 856, 144, 153, 105 } },
        { "cmdsearch", { 864, 152, 135, 25 } },
        { "cmdExportCSV", { 864, 184, 137, 25 } },
        { "cmdExportText", { 864, 216, 137, 25 } },
        { "grdSoftwares", { 368, 288, 641, 340 } },
    };
    for (const Placement& placement : placements) {
        const auto* control = rig.child<QWidget>(placement.name);
        ASSERT_NE(control, nullptr);
        const auto* label = qobject_cast<const QLabel*>(control);
        // A wrapping label, like any non-label, must match its design box exactly; a one-line
        // label is checked only for position, height, and a width at least its design width and
        // its size hint.
        if (!label || label->wordWrap()) {
            EXPECT_EQ(control->geometry(), placement.pixels) << placement.name;
            continue;
        }
        // One-line labels may grow to the right to show their whole text.
        EXPECT_EQ(control->pos(), placement.pixels.topLeft()) << placement.name;
        EXPECT_EQ(control->height(), placement.pixels.height()) << placement.name;
        EXPECT_GE(control->width(), placement.pixels.width()) << placement.name;
        EXPECT_GE(control->width(), control->sizeHint().width()) << placement.name;
    }
    // Label2 is kept out of the table because its text changes with the record count; only its
    // position and a width that exactly fits its text are fixed.
    const auto* countLine = rig.child<QLabel>("Label2");
    EXPECT_EQ(countLine->pos(), QPoint(368, 264));
    EXPECT_EQ(countLine->width(), countLine->sizeHint().width());
    // The inner area, status bar included, is 15240 x 10515 twips.
    EXPECT_EQ(rig.window->centralWidget()->width(), 1016);
    EXPECT_EQ(rig.window->centralWidget()->height() + rig.child<QWidget>("StBar")->height(), 701);
}

TEST(WindowLayout, CaptionsToolTipsAndFonts)
{
    WindowRig rig;
    frmMabrix& window = rig.open();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Zorvant Software's Mabrix"));
    EXPECT_FALSE(window.windowIcon().isNull());

    const std::pair<const char*, const char*> labels[] = {
        { "Label4", "Drive" },
        { "Label3", "Select  Folder" },
        { "Label5", "Files List" },
        { "Label11", "How to Use" },
        { "Label6", "1. Insert the CD/Media in the Drive" },
        { "Label7", "2. Select the Drive" },
        { "Label8",
            "3. Edit the CD Volume and Mark the Same on the CD/Media for ex. Vol-1 "
            "Vol-2....etc" },
        { "Label9", "4. Press Update Button." },
        { "Label10", "5. Eject the Media and follow 1-4 for the next media." },
        { "Label1", "CD Volume" },
        { "Label2", "Library Having List of 0 Records" },
    };
    for (const auto& [name, text] : labels)
        EXPECT_EQ(rig.child<QLabel>(name)->text(), QString::fromUtf8(text)) << name;
    // The 9.75 and 8.25 point sizes are fractional, so they are read with pointSizeF and compared
    // as doubles.
    for (const char* bold : { "Label1", "Label2", "Label3", "Label4", "Label5", "Label11" }) {
        EXPECT_TRUE(rig.child<QLabel>(bold)->font().bold()) << bold;
        EXPECT_DOUBLE_EQ(rig.child<QLabel>(bold)->font().pointSizeF(), 9.75) << bold;
    }
    EXPECT_FALSE(rig.child<QLabel>("Label6")->font().bold());
    EXPECT_DOUBLE_EQ(rig.child<QLabel>("Label6")->font().pointSizeF(), 8.25);

    const std::pair<const char*, const char*> buttons[] = {
        { "cmdUPdate", "&Update" },
        { "cmdsearch", "&Search" },
        { "cmdExportCSV", "Export to CSV" },
        { "cmdExportText", "Export to Text" },
    };
    for (const auto& [name, text] : buttons)
        EXPECT_EQ(rig.child<QAbstractButton>(name)->text(), QString::fromUtf8(text)) << name;

    // An empty tip asserts that the control carries no tool tip at all.
    const std::pair<const char*, const char*> tips[] = {
        { "Drive1", "Select Drive from List" },
        { "drDirs", "Select Folder From the List" },
        { "txtVolume", "Enter The CD Title Here" },
        { "cmdUPdate", "Click for Update the CD Volume" },
        { "cmdsearch", "Click Button and find the Softwares" },
        { "grdSoftwares", "List from software-To sort,Find and filters from the Right Click" },
        { "flFiles", "" },
        { "cmdExportCSV", "" },
    };
    for (const auto& [name, tip] : tips)
        EXPECT_EQ(rig.child<QWidget>(name)->toolTip(), QString::fromUtf8(tip)) << name;

    EXPECT_TRUE(rig.child<QLineEdit>("txtVolume")->text().isEmpty());
    // The lists and the volume box take the tool-tip background as their base colour; reading the
    // expected colour from the window's palette keeps the check independent of the platform style.
    const QColor tipColour = window.palette().color(QPalette::ToolTipBase);
    for (const char* name : { "Drive1", "drDirs", "flFiles", "txtVolume" })
        EXPECT_EQ(rig.child<QWidget>(name)->palette().color(QPalette::Base), tipColour) << name;
    EXPECT_TRUE(rig.child<wdg::StatusBar>("StBar")->panelText(1).isEmpty());
}

// Over their rows the grid and the folder list show their own tips, not the cell's.
TEST(WindowLayout, GridAndFolderListShowTheirToolTipsOverTheirRows)
{
    WindowRig rig;
    rig.addSampleRows();
    rig.open().show();
    const std::pair<QAbstractItemView*, const char*> views[] = {
        { rig.child<wdg::FlexGrid>("grdSoftwares"),
            "List from software-To sort,Find and filters from the Right Click" },
        { rig.child<wdg::FolderList>("drDirs"), "Select Folder From the List" },
    };
    for (const auto& [view, tip] : views) {
        // The help event is aimed at the centre of the first cell and sent to the viewport, where
        // item views receive tool-tip events; QToolTip::text then reports the tip actually shown.
        const QPoint over = view->visualRect(view->model()->index(0, 0)).center();
        QHelpEvent help(QEvent::ToolTip, over, view->viewport()->mapToGlobal(over));
        QApplication::sendEvent(view->viewport(), &help);
        EXPECT_EQ(QToolTip::text(), QString::fromUtf8(tip));
        // Hiding the tip before the next view keeps the second check from reading the first view's
        // text.
        QToolTip::hideText();
    }
}

// A guide line that wraps pushes the following ones down: no two texts overlap.
TEST(WindowLayout, GuideLinesNeverOverlap)
{
    WindowRig rig;
    rig.open();
    const char* guide[] = { "Label6", "Label7", "Label8", "Label9", "Label10" };
    // Starting at one pairs each label with the one above it, four pairs for five labels.
    for (std::size_t line = 1; line < std::size(guide); ++line) {
        const auto* above = rig.child<QLabel>(guide[line - 1]);
        const auto* below = rig.child<QLabel>(guide[line]);
        // heightForWidth gives the height the text needs at the label's current width. The next
        // label must start at or below the end of that text, and the label must be tall enough to
        // show all of it.
        EXPECT_GE(below->y(), above->y() + above->heightForWidth(above->width()))
            << guide[line - 1] << " runs into " << guide[line];
        EXPECT_GE(above->height(), above->heightForWidth(above->width())) << guide[line - 1];
    }
}

TEST(WindowLayout, MenusCarryTheirCaptionsAndShortcuts)
{
    WindowRig rig;
    frmMabrix& window = rig.open();
    QStringList bar;
    // Joining each entry's submenu object name with its caption checks naming and order in one
    // comparison.
    for (QAction* action : window.menuBar()->actions())
        bar.append(action->menu()->objectName() + u'=' + action->text());
    EXPECT_EQ(bar, (QStringList { "mnuFile=File", "mnuPopup=Edit", "mnuHelp=Help" }));

    const struct
    {
        const char* menu;
        QStringList items;
    } menus[] = {
        { "mnuFile", { "mnuExit=E&xit=" } },
        { "mnuPopup",
            { "mnuFind=Find=Ctrl+F", "mnuFilter=Filter=", "mnuSort=Sort=",
                "mnuClearFilter=Clear Filter=", "mnuFindNext=Find Next=Ctrl+G" } },
        { "mnuHelp", { "mnuHelpIndex=Index=", "mnuAbout=About Mabrix=" } },
    };
    for (const auto& menu : menus) {
        QStringList items;
        // Each item reads name=caption=shortcut, so an item without a shortcut ends in a bare '=';
        // the ampersand in E&xit marks its mnemonic.
        for (QAction* action : rig.child<QMenu>(menu.menu)->actions())
            items.append(action->objectName() + u'=' + action->text() + u'='
                + action->shortcut().toString());
        EXPECT_EQ(items, menu.items) << menu.menu;
    }
}

TEST(WindowLayout, HelpIndexDoesNothing)
{
    WindowRig rig;
    rig.open();
    rig.child<QAction>("mnuHelpIndex")->trigger();
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    EXPECT_TRUE(rig.child<wdg::StatusBar>("StBar")->panelText(1).isEmpty());
}

} // namespace
