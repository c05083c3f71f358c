/*
 * Checks that each control's published properties appear in Qt Designer's property sheet, that
 * setting them there reaches the control, and that Designer writes the changed ones to the form by
 * name. The fixture finds the control's custom widget entry by class name, creates the control as
 * a child of a local form and takes its sheet extension. Each test then works only through that
 * sheet: it looks up the index of a property by name and reads or writes by that index. Method and
 * event names must not appear in the sheet, and a system colour must survive being shown and
 * handed back.
 */
#include "DesignerCore.h"

#include "host/OleColor.h"
#include "host/UserControl.h"

#include <QColor>
#include <QFont>
#include <QWidget>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>
#include <memory>

using namespace designer_test;

namespace {

// One row of the table below: a published property of one control and what the sheet must show for
// it.
struct SheetCase
{
    const char* className;
    const char* property;
    QMetaType::Type editorType; // the value's type, which picks Designer's editor
    // Expected value of isEnabled: false marks a read-only member, which is listed but cannot be
    // edited.
    bool editable;
};

// Googletest calls this to name a failing row as "Class.Property" instead of dumping the struct's
// bytes.
void PrintTo(const SheetCase& c, std::ostream* out)
{
    *out << c.className << "." << c.property;
}

class PropertySheet : public testing::TestWithParam<SheetCase>
{
protected:
    // An ASSERT here ends the test before its body runs, so the body may use control and sheet
    // without checking them.
    void SetUp() override
    {
        QDesignerCustomWidgetInterface* entry = entryNamed(GetParam().className);
        ASSERT_NE(entry, nullptr);
        // Parented to form, so Qt deletes the control together with the fixture.
        control = entry->createWidget(&form);
        ASSERT_NE(control, nullptr);
        sheet = sheetOf(control);
        ASSERT_NE(sheet, nullptr);
    }

    // Owns the control through Qt parenting for the length of one test.
    QWidget form;
    QWidget* control = nullptr;
    QDesignerPropertySheetExtension* sheet = nullptr;
};

} // namespace

TEST_P(PropertySheet, ListsThePublishedPropertyInTheControlsSectionWithItsEditor)
{
    const SheetCase& c = GetParam();
    // indexOf gives -1 for an unknown name; the ASSERT keeps that index from reaching the other
    // sheet calls.
    const int index = sheet->indexOf(c.property);
    ASSERT_GE(index, 0);
    // A published property is grouped under its own class name, which is the section Designer
    // shows it in.
    EXPECT_EQ(sheet->propertyGroup(index), c.className);
    EXPECT_TRUE(sheet->isVisible(index));
    // The value's type is what picks the editor, so a colour must come back as a QColor and not as
    // an integer.
    EXPECT_EQ(sheet->property(index).typeId(), c.editorType);
    EXPECT_EQ(sheet->isEnabled(index), c.editable);
    // Designer's own properties stay, in their own sections.
    EXPECT_EQ(sheet->propertyGroup(sheet->indexOf("geometry")), "QWidget");
}

// One test per row; the rows with editable false (ZorText Caption, RecordStatus,
// HandleWidthHeight) check that read-only members are still listed.
INSTANTIATE_TEST_SUITE_P(EachControl, PropertySheet,
    testing::Values(SheetCase { "ZorText", "Text", QMetaType::QString, true },
        SheetCase { "ZorText", "MaxLength", QMetaType::Int, true },
        SheetCase { "ZorText", "DataType", QMetaType::Int, true },
        SheetCase { "ZorText", "AutoRedraw", QMetaType::Bool, true },
        SheetCase { "ZorText", "BackColor", QMetaType::QColor, true },
        SheetCase { "ZorText", "Font", QMetaType::QFont, true },
        SheetCase { "ZorText", "FontSize", QMetaType::Double, true },
        SheetCase { "ZorText", "BorderStyle", QMetaType::Int, true },
        SheetCase { "ZorText", "Caption", QMetaType::QString, false },
        SheetCase { "ZorvantDataObject", "ConnectionString", QMetaType::QString, true },
        SheetCase { "ZorvantDataObject", "AllowAddNew", QMetaType::Bool, true },
        SheetCase { "ZorvantDataObject", "ButtonPosition", QMetaType::Int, true },
        SheetCase { "ZorvantDataObject", "SearchFont", QMetaType::QFont, true },
        SheetCase { "ZorvantDataObject", "BackColor", QMetaType::QColor, true },
        SheetCase { "ZorvantDataObject", "RecordStatus", QMetaType::Int, false },
        SheetCase { "ZorColorfulControl", "StartColor", QMetaType::QColor, true },
        SheetCase { "ZorColorfulControl", "Caption", QMetaType::QString, true },
        SheetCase { "ZorColorfulControl", "HotTracker", QMetaType::Bool, true },
        SheetCase { "ZorPanel", "State", QMetaType::Int, true },
        SheetCase { "ZorPanel", "BackGroundColor", QMetaType::QColor, true },
        SheetCase { "ZorPanel", "TitleHieght", QMetaType::Int, true },
        SheetCase { "SearchControl", "SQLString", QMetaType::QString, true },
        SheetCase { "SearchControl", "Enabled", QMetaType::Bool, true },
        SheetCase { "FocusRect", "MouseOverHandle", QMetaType::Int, true },
        SheetCase { "FocusRect", "HandleWidthHeight", QMetaType::Int, false }));

// Names of methods and events must not show up as editable properties.
TEST(PropertySheetMembers, MethodsAndEventsAreNotProperties)
{
    QWidget form;
    // The static_cast takes the created widget to be a host::UserControl, whose eventNames lists
    // the events to check.
    auto* control = static_cast<host::UserControl*>(entryNamed("ZorText")->createWidget(&form));
    QDesignerPropertySheetExtension* sheet = sheetOf(control);
    EXPECT_EQ(sheet->indexOf("CanPropertyChange"), -1);
    // Without at least one event the loop below would pass without checking anything.
    ASSERT_FALSE(control->eventNames().isEmpty());
    for (const QString& event : control->eventNames())
        EXPECT_EQ(sheet->indexOf(event), -1) << event.toStdString();
}

TEST(PropertySheetValues, ChangesReachTheControlAndSystemColoursStaySystemColours)
{
    QWidget form;
    auto* control = static_cast<host::UserControl*>(entryNamed("ZorText")->createWidget(&form));
    QDesignerPropertySheetExtension* sheet = sheetOf(control);
    const int maxLength = sheet->indexOf("MaxLength");
    const int backColor = sheet->indexOf("BackColor");

    // A plain integer written through the sheet is read back from the control itself.
    sheet->setProperty(maxLength, 7);
    EXPECT_EQ(control->getProperty("MaxLength").toInt(), 7);

    // The editor hands back the colour it was shown: the system colour stays.
    ASSERT_EQ(control->getProperty("BackColor").toUInt(), host::ColorValue::WindowBackground);
    // Writes back exactly the QColor the sheet showed; the control must keep the system colour
    // code, not the RGB it was shown as.
    sheet->setProperty(backColor, sheet->property(backColor));
    EXPECT_EQ(control->getProperty("BackColor").toUInt(), host::ColorValue::WindowBackground);
    // A colour picked by the user is stored in the control's own RGB encoding.
    sheet->setProperty(backColor, QColor(255, 0, 0));
    EXPECT_EQ(control->getProperty("BackColor").toUInt(), host::ColorValue::rgb(255, 0, 0));

    // A read-only member and a refused value leave the control as it was.
    const QString caption = control->getProperty("Caption").toString();
    // Caption is read-only on ZorText, so this write is ignored.
    sheet->setProperty(sheet->indexOf("Caption"), QStringLiteral("Other"));
    EXPECT_EQ(control->getProperty("Caption").toString(), caption);
    // "many" does not convert to an integer, so MaxLength keeps the 7 written above.
    sheet->setProperty(maxLength, QStringLiteral("many"));
    EXPECT_EQ(control->getProperty("MaxLength").toInt(), 7);
}

// Designer writes a property it changed by name (stdset="0") only when the sheet calls
// it dynamic; the others stay out of the form.
TEST(PropertySheetValues, OnlyChangedPublishedPropertiesAreWrittenByName)
{
    QWidget form;
    QWidget* control = entryNamed("ZorColorfulControl")->createWidget(&form);
    QDesignerPropertySheetExtension* sheet = sheetOf(control);
    // The dynamic sheet is a separate extension, looked up through the same extension manager for
    // the same control.
    auto* dynamicSheet = qt_extension<QDesignerDynamicPropertySheetExtension*>(
        core()->extensionManager(), control);
    ASSERT_NE(dynamicSheet, nullptr);
    const int startColor = sheet->indexOf("StartColor");
    // A freshly created control has nothing changed, so StartColor is not dynamic yet.
    EXPECT_FALSE(sheet->isChanged(startColor));
    EXPECT_FALSE(dynamicSheet->isDynamicProperty(startColor));
    // Marking the property changed is what makes it dynamic, and so written with stdset="0".
    sheet->setChanged(startColor, true);
    EXPECT_TRUE(dynamicSheet->isDynamicProperty(startColor));
    // Designer's own properties are never reported as dynamic, changed or not.
    EXPECT_FALSE(dynamicSheet->isDynamicProperty(sheet->indexOf("geometry")));

    // A dynamic property of its own name cannot hide a published one.
    EXPECT_FALSE(dynamicSheet->canAddDynamicProperty("Caption"));
    // A new name is accepted and gets a sheet index of its own.
    const int added = dynamicSheet->addDynamicProperty("note", QStringLiteral("mine"));
    ASSERT_GE(added, 0);
    EXPECT_EQ(sheet->propertyName(added), "note");
    // Adding "note" leaves StartColor at an index that still carries its own name.
    EXPECT_EQ(sheet->propertyName(sheet->indexOf("StartColor")), "StartColor");
}
