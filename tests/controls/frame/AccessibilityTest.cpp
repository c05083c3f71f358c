// What assistive tools read of each control: its accessible tree walked from the
// control down, every inner widget in it with a role and a name (buttons by their
// caption without the ampersand, boxes by their purpose), and the navigator's
// status line a status.
#include "gradient_button/ZorColorfulControl.h"
#include "panel/ZorPanel.h"
#include "record_navigator/ZorvantDataObject.h"
#include "resize_frame/FocusRect.h"
#include "search_control/SearchControl.h"
#include "typed_text/TextFieldBox.h"
#include "typed_text/ZorText.h"

#include <QAccessible>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// What a tool reads of one node: its accessible name and role, NoRole until it is read.
struct Reading
{
    QString name;
    QAccessible::Role role = QAccessible::NoRole;
};

// Every widget reached by walking the accessible tree down from the control, by the
// path of object names below the control ("BackGround.cmdAdd"), as a tool reads it. Parts of a
// widget that are no widgets themselves (cells, list items, tabs) are the widget's own business.
QHash<QString, Reading> walk(QWidget& control, QStringList& unnamed)
{
    // Keyed by dot-joined path; the control itself is stored under the empty path "".
    QHash<QString, Reading> read;
    // A std::function rather than a plain lambda so the walk can call itself for each child.
    const std::function<void(QAccessibleInterface*)> visit = [&](QAccessibleInterface* node) {
        QObject* object = node->object();
        // Nodes that are not widgets (cells, list items, tabs) are skipped together with their
        // children, since the return comes before the recursion.
        if (!object || !object->isWidgetType())
            return;
        auto* widget = static_cast<QWidget*>(object);
        // Widgets hidden within the control, such as those on a tab page that is not current, are
        // left out with their whole subtree; the control itself is always read.
        if (widget != &control && !widget->isVisibleTo(&control))
            return;
        const Reading reading { node->text(QAccessible::Name), node->role() };
        // Unnamed ancestors add nothing to the path, so cmdAdd inside an unnamed widget inside
        // BackGround becomes "BackGround.cmdAdd".
        QStringList path;
        for (QWidget* up = widget; up && up != &control; up = up->parentWidget())
            if (!up->objectName().isEmpty())
                path.prepend(up->objectName());
        // A widget's unnamed parts (a combo box's line edit) do not hide the widget.
        if (!read.contains(path.join(u'.')))
            read.insert(path.join(u'.'), reading);
        // Roles of containers and pictures, which a tool may read without a name.
        const bool mayGoUnnamed = reading.role == QAccessible::Client
            || reading.role == QAccessible::ScrollBar || reading.role == QAccessible::Grouping
            || reading.role == QAccessible::LayeredPane || reading.role == QAccessible::Graphic;
        // Any other inner widget with an empty name is reported by its object name, or by its
        // class name when it has none, with its role in hexadecimal.
        if (widget != &control && reading.name.isEmpty() && !mayGoUnnamed)
            unnamed << QStringLiteral("%1 (role %2)")
                           .arg(widget->objectName().isEmpty()
                                   ? QString::fromLatin1(widget->metaObject()->className())
                                   : widget->objectName())
                           .arg(int(reading.role), 0, 16);
        // Children are visited depth first in index order; a child index that yields no interface
        // is skipped.
        for (int index = 0; index < node->childCount(); ++index)
            if (QAccessibleInterface* child = node->child(index))
                visit(child);
    };
    // The walk starts at the control's own accessible interface.
    visit(QAccessible::queryAccessibleInterface(&control));
    return read;
}

// One expected reading: the path key produced by walk, the name and the role.
struct Expected
{
    const char* widget;
    const char* name;
    QAccessible::Role role;
};

// The control field also names the test case; make builds a fresh control for each run.
struct ControlTree
{
    const char* control;
    std::function<std::unique_ptr<QWidget>()> make;
    QList<Expected> expected;
};

// Factory for controls built with no arguments, returned as a QWidget so that all rows share one
// type.
template <typename Control> std::unique_ptr<QWidget> made()
{
    return std::make_unique<Control>();
}

class AccessibleTree : public testing::TestWithParam<ControlTree>
{
};

} // namespace

TEST_P(AccessibleTree, NamesAndRolesEveryInnerWidget)
{
    // Each run builds its own control and destroys it when the test ends.
    const std::unique_ptr<QWidget> control = GetParam().make();
    control->show();
    QStringList unnamed;
    const QHash<QString, Reading> read = walk(*control, unnamed);
    // Every inner widget must carry a name unless its role may go without one; the failure message
    // lists the ones that do not.
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
    for (const Expected& expected : GetParam().expected) {
        SCOPED_TRACE(expected.widget);
        // A missing path ends the whole test here, since the ASSERT returns from the test body and
        // not just from the loop.
        ASSERT_TRUE(read.contains(QLatin1String(expected.widget))) << "not in the tree";
        const Reading reading = read.value(QLatin1String(expected.widget));
        EXPECT_EQ(reading.name, QLatin1String(expected.name));
        EXPECT_EQ(reading.role, expected.role);
    }
}

// The name generator appends the row's control name, so each row reports as its own test. The
// ZorColorfulControl row uses the empty path, which is the control itself.
INSTANTIATE_TEST_SUITE_P(Controls, AccessibleTree,
    testing::Values(ControlTree { "ZorvantDataObject", made<ZorvantDataObject>,
                        {
                            { "BackGround", "Record navigator", QAccessible::Pane },
                            { "BackGround.cmdAdd", "Add", QAccessible::Button },
                            { "BackGround.cmdEdit", "Edit", QAccessible::Button },
                            { "BackGround.cmdDelete", "Delete", QAccessible::Button },
                            { "BackGround.cmdTop", "Top", QAccessible::Button },
                            { "BackGround.cmdPrevious", "Prev", QAccessible::Button },
                            { "BackGround.cmdNext", "Next", QAccessible::Button },
                            { "BackGround.cmdBottom", "Bottom", QAccessible::Button },
                            { "BackGround.cmdPrint", "Print", QAccessible::Button },
                            { "BackGround.cmdClose", "Close", QAccessible::Button },
                            { "BackGround.cmdFind", "Find", QAccessible::Button },
                            { "BackGround.txtCurrentPositon.Text1", "Record number",
                                QAccessible::EditableText },
                            { "BackGround.txtFind.Text1", "Find value", QAccessible::EditableText },
                            { "BackGround.cmbField", "Find in field", QAccessible::ComboBox },
                            { "BackGround.cmbComparator", "Comparison", QAccessible::ComboBox },
                            { "BackGround.lblButtonCaption", "No Recordset Associated",
                                QAccessible::StatusBar },
                        } },
        ControlTree { "SearchControl", made<SearchControl>,
            {
                { "SSTab1", "Search pages", QAccessible::Client },
                { "SSTab1.qt_tabwidget_stackedwidget.grdSearch", "Criteria", QAccessible::Table },
                { "SSTab1.qt_tabwidget_stackedwidget.btnGroupFilter", "Filter",
                    QAccessible::Button },
                { "SSTab1.qt_tabwidget_stackedwidget.btnGroupFind", "Find", QAccessible::Button },
                { "Frame2.btnFirst", "First record", QAccessible::Button },
                { "Frame2.btnPrevious", "Previous record", QAccessible::Button },
                { "Frame2.txtCurrentPosition", "Record number", QAccessible::EditableText },
                { "Frame2.Label1", "Of ", QAccessible::StaticText },
                { "Frame2.btnNext", "Next record", QAccessible::Button },
                { "Frame2.btnLast", "Last record", QAccessible::Button },
                // A two-state button reads as a check box with its state.
                { "btnSort", "Sort Enabled", QAccessible::CheckBox },
                { "btnClearFilterandFind", "ClearFilter", QAccessible::Button },
                { "grdRecords", "Records", QAccessible::Table },
            } },
        ControlTree { "ZorPanel", made<ZorPanel>,
            {
                { "Title", "ZorPanel", QAccessible::Button },
                { "BackGround", "Background shape", QAccessible::Client },
            } },
        ControlTree { "FocusRect", made<FocusRect>,
            {
                { "TopLeft", "Top left handle", QAccessible::Client },
                { "MiddleCenter", "Middle center handle", QAccessible::Client },
                { "focusBorder", "Outline", QAccessible::Client },
            } },
        // A host names a field by what it is for on its form.
        ControlTree { "ZorText",
            [] {
                // setPurpose supplies the name under which the inner Text1 edit is read.
                auto field = std::make_unique<ZorText>();
                field->setPurpose(QStringLiteral("Customer name"));
                // Converted explicitly because the lambda must return the unique_ptr<QWidget> that
                // std::function expects.
                return std::unique_ptr<QWidget>(std::move(field));
            },
            { { "Text1", "Customer name", QAccessible::EditableText } } },
        ControlTree { "ZorColorfulControl", made<ZorColorfulControl>,
            { { "", "Label1", QAccessible::Button } } }),
    [](const testing::TestParamInfo<ControlTree>& info) { return info.param.control; });

// The search page's widgets are named where they are shown.
TEST(AccessibleTree, SearchControlsFirstPageNamesItsBoxesByPurpose)
{
    SearchControl control;
    control.show();
    // Makes the first page current, so its widgets pass the visibility check in walk.
    control.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(0);
    QStringList unnamed;
    const QHash<QString, Reading> read = walk(control, unnamed);
    EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
    // read.value gives an empty Reading for a missing path, so an absent widget fails the name
    // check instead of crashing.
    const auto onPage = [&read](const char* path) {
        return read.value(
            QStringLiteral("SSTab1.qt_tabwidget_stackedwidget.") + QLatin1String(path));
    };
    EXPECT_EQ(onPage("cmbField").name, "Fields");
    EXPECT_EQ(onPage("cmbOperator").name, "Operations");
    EXPECT_EQ(onPage("txtValue").name, "Value");
    EXPECT_EQ(onPage("txtValue").role, QAccessible::EditableText);
    EXPECT_EQ(onPage("Frame1").name, "Search mode");
    EXPECT_EQ(onPage("Frame1.optFilter").name, "Filter");
    EXPECT_EQ(onPage("Frame1.optFilter").role, QAccessible::RadioButton);
}

TEST(AccessibleTree, ButtonsFollowTheirCaptionAndPress)
{
    ZorColorfulControl button;
    button.show();
    ZorColorfulControl* add = &button;
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(add);
    // The mnemonic marker is dropped from the name: "&Save" reads as "Save".
    add->setCaption(QStringLiteral("&Save"));
    EXPECT_EQ(node->text(QAccessible::Name), "Save");
    // A doubled ampersand stands for one literal ampersand, so "R&&D" reads as "R&D".
    add->setCaption(QStringLiteral("R&&D"));
    EXPECT_EQ(node->text(QAccessible::Name), "R&D");
    // With its text hidden the button is read by its tool tip instead.
    add->setTextVisible(false);
    add->setToolTipText(QStringLiteral("The built-in picture"));
    EXPECT_EQ(node->text(QAccessible::Name), "The built-in picture");
    // Text is shown again before the press is tested.
    add->setTextVisible(true);

    int clicks = 0;
    // add is the connection's context object, so the connection ends when the button is destroyed.
    QObject::connect(add, &ZorColorfulControl::Click, add, [&clicks] { ++clicks; });
    ASSERT_NE(node->actionInterface(), nullptr);
    // The press action must raise the control's own Click signal exactly once.
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(clicks, 1);
}

TEST(AccessibleTree, StatusLineReadsAsAStatusWithItsWholeText)
{
    ZorvantDataObject navigator;
    navigator.show();
    // statusLine exposes the navigator's label so its interface can be queried directly.
    QLabel* status = navigator.statusLine();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(status);
    EXPECT_EQ(node->role(), QAccessible::StatusBar);
    // With no recordset bound, Refresh leaves the status text "No Recordset Associated".
    navigator.Refresh(); // unbound
    EXPECT_EQ(node->text(QAccessible::Name), "No Recordset Associated");
}
