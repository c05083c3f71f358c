/*
 * Covers the rest of ZorText's behaviour: which inner editor (text box, check box or date picker)
 * each data type shows and gives the focus to, and what switching the type resets. It also covers
 * focus colouring and selection, Validate when focus leaves, mouse routing, password masking,
 * frames, calendar colours, and the drop-down and check-box events. The store tests use
 * RecordingBag to pin down the order in which ReadProperties and WriteProperties visit keys, the
 * defaults an empty store yields, and a full save/restore round trip. The last test pins the
 * published member identifiers, property access by name or number, and the event list.
 */
#include "RecordingMessages.h"

#include "host/HostError.h"
#include "host/PropertyBag.h"
#include "typed_text/TextFieldBox.h"
#include "typed_text/TextFieldDatePicker.h"
#include "typed_text/ZorText.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// A property store that also notes the order in which keys are read and written.
class RecordingBag : public host::PropertyBag
{
public:
    // Notes the key, then defers to the plain bag, so stored values behave exactly as in
    // host::PropertyBag.
    host::PropertyValue ReadProperty(
        const QString& key, const host::PropertyValue& defaultValue) override
    {
        reads.append(key);
        return host::PropertyBag::ReadProperty(key, defaultValue);
    }
    void WriteProperty(const QString& key, const host::PropertyValue& value,
        const host::PropertyValue& defaultValue) override
    {
        writes.append(key);
        host::PropertyBag::WriteProperty(key, value, defaultValue);
    }

    // One entry per call, in call order, repeats kept, so the store tests can compare them with
    // storedKeysInOrder.
    QStringList reads;
    QStringList writes;
};

// The one order both ReadProperties and WriteProperties must follow: alphabetical up to Value,
// then five keys after it. Adding, dropping or moving a stored property means changing this list.
const QStringList storedKeysInOrder {
    "Text",
    "Alignment",
    "Appearance",
    "AutoRedraw",
    "BackColor",
    "BackStyle",
    "CalendarBackColor",
    "CalendarForeColor",
    "CalendarTitleBackColor",
    "CalendarTitleForeColor",
    "CalendarTrailingForeColor",
    "Caption",
    "CausesValidation",
    "CheckBox",
    "CustomFormat",
    "DisabledPicture",
    "Enabled",
    "FillColor",
    "FillStyle",
    "Font",
    "FontBold",
    "FontItalic",
    "FontName",
    "FontSize",
    "FontStrikethru",
    "FontTransparent",
    "FontUnderline",
    "ForeColor",
    "Format",
    "MaxDate",
    "MaxLength",
    "MinDate",
    "MouseIcon",
    "MousePointer",
    "PasswordChar",
    "SelLength",
    "SelStart",
    "SelText",
    "ToolTipText",
    "UpDown",
    "Value",
    "DataType",
    "TextCase",
    "FocusColor",
    "CurrencySymbol",
    "BorderStyle",
};

// Joins the object names of those inner editors not explicitly hidden, for example "Text1" for a
// number field. isHidden is used rather than isVisible because most fields here are never shown,
// and isVisible would then be false for all three.
QString visibleEditor(const ZorText& field)
{
    QStringList shown;
    for (QWidget* editor : { static_cast<QWidget*>(field.textBox()),
             static_cast<QWidget*>(field.checkBox()), static_cast<QWidget*>(field.datePicker()) }) {
        if (!editor->isHidden())
            shown.append(editor->objectName());
    }
    return shown.join(u',');
}

// text is what the box shows after the type is set over "before", and alignment is 1 where that
// text is numeric. editor names the one inner editor left showing.
struct DataTypeCase
{
    int dataType;
    QString currencySymbol;
    QString text;
    int alignment;
    QString editor;
};

class DataTypeSetting : public testing::TestWithParam<DataTypeCase>
{
};

} // namespace

TEST_P(DataTypeSetting, PutsTheStartingTextAndShowsTheEditor)
{
    const DataTypeCase& c = GetParam();
    ZorText field;
    field.setCurrencySymbol(c.currencySymbol);
    // A non-default starting text makes the type's own starting text visible when setDataType
    // replaces it.
    field.setText(QStringLiteral("before"));
    QStringList reports;
    QObject::connect(&field, &ZorText::Change, [&] { reports.append("Change:" + field.Text()); });
    QObject::connect(
        &field, &ZorText::PropertyChanged, [&](const QString& key) { reports.append(key); });

    field.setDataType(c.dataType);

    EXPECT_EQ(field.DataType(), c.dataType);
    EXPECT_EQ(field.textBox()->text(), c.text);
    EXPECT_EQ(field.Alignment(), c.alignment);
    EXPECT_EQ(visibleEditor(field), c.editor);
    EXPECT_EQ(field.focusProxy()->objectName(), c.editor); // focus goes where the value is
    // Text changes first, so Change already reads the new text, and DataType is reported last.
    EXPECT_EQ(reports, (QStringList { "Text", "Change:" + c.text, "DataType" }));
}

// The currency text is built from the symbol: "Rs." gives "Rs.0" and "$" gives "$0". Type 9 falls
// back to the plain text box.
INSTANTIATE_TEST_SUITE_P(EveryType, DataTypeSetting,
    testing::Values(DataTypeCase { 0, "Rs.", "ZorvantText", 0, "Text1" },
        DataTypeCase { 1, "Rs.", "ZorvantText", 0, "Text1" },
        DataTypeCase { 2, "Rs.", "0", 1, "Text1" }, DataTypeCase { 3, "Rs.", "Rs.0", 1, "Text1" },
        DataTypeCase { 3, "$", "$0", 1, "Text1" },
        DataTypeCase { 4, "Rs.", "ZorvantText", 0, "Check1" },
        DataTypeCase { 5, "Rs.", "ZorvantText", 0, "DTPicker1" },
        DataTypeCase { 9, "Rs.", "ZorvantText", 0, "Text1" }));

TEST(ZorText, NewlyPlacedFieldNamesItselfButShowsAnEmptyBox)
{
    QWidget form;
    ZorText field(&form);
    field.setObjectName(QStringLiteral("txtTitle"));
    // qOverload<> picks the InitProperties signal overload that takes no arguments.
    QSignalSpy init(&field, qOverload<>(&ZorTextEvents::InitProperties));
    field.InitProperties();
    EXPECT_EQ(init.count(), 1);
    // Text takes the object name, while the box stays empty until Text is assigned or typed.
    EXPECT_EQ(field.Text(), QStringLiteral("txtTitle"));
    EXPECT_EQ(field.textBox()->text(), QString());
    EXPECT_EQ(field.DataType(), 1);
    EXPECT_EQ(field.MaxLength(), 100);
    EXPECT_EQ(field.Caption(), QStringLiteral("Check1"));
    EXPECT_EQ(visibleEditor(field), QStringLiteral("Text1"));
}

// Text is stored before Change fires, so a handler that reads it sees the new value.
TEST(ZorText, AssignedTextIsReadableInsideItsChangeEvent)
{
    ZorText field;
    QString seen;
    QObject::connect(&field, &ZorText::Change, [&] { seen = field.Text(); });
    field.setText(QStringLiteral("new value"));
    EXPECT_EQ(seen, QStringLiteral("new value"));
    EXPECT_EQ(field.textBox()->text(), QStringLiteral("new value"));
}

// Restoring type 2 only switches the editor. Unlike setDataType(2), the box gets no "0" and no
// right alignment, and Text keeps the stored value.
TEST(ZorText, RestoredDataTypeOnlyChoosesTheEditor)
{
    ZorText field;
    host::PropertyBag bag;
    bag.setValue(QStringLiteral("DataType"), 2);
    bag.setValue(QStringLiteral("Text"), QStringLiteral("stored"));
    field.ReadProperties(bag);
    EXPECT_EQ(visibleEditor(field), QStringLiteral("Text1"));
    EXPECT_EQ(field.textBox()->text(), QString());
    EXPECT_EQ(field.Alignment(), 0);
    EXPECT_EQ(field.Text(), QStringLiteral("stored"));

    // A second restore into the same field moves both the visible editor and the focus proxy to
    // the date picker.
    bag.setValue(QStringLiteral("DataType"), 5);
    field.ReadProperties(bag);
    EXPECT_EQ(visibleEditor(field), QStringLiteral("DTPicker1"));
    EXPECT_EQ(field.focusProxy(), field.datePicker());
}

// Tab reaches a yes/no or date field in its shown editor and leaves it again.
TEST(ZorText, TabEntersAndLeavesTheShownEditor)
{
    for (const int dataType : { int(ZorDataType::LogicalOnly), int(ZorDataType::DateOnly),
             int(ZorDataType::NumberOnly) }) {
        SCOPED_TRACE(dataType);
        QWidget form;
        auto* before = new QLineEdit(&form);
        auto* field = new ZorText(&form);
        field->move(0, 30);
        field->setDataType(dataType);
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // Tab from the line edit must land on the field's focus proxy, and Backtab must go
        // straight back, so no hidden editor catches the focus.
        before->setFocus(Qt::TabFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), field->focusProxy());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), before);
    }
}

TEST(ZorText, FocusColoursTheBoxAndSelectsItsTextUntilTheFocusLeaves)
{
    QWidget form;
    auto* field = new ZorText(&form);
    auto* other = new QLineEdit(&form);
    other->move(0, 40);
    field->setText(QStringLiteral("hello"));
    field->setBackColor(0x00FFFFFF);
    field->setFocusColor(0x0000FF00);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    // Entering paints the focus colour and selects all five characters of "hello".
    field->textBox()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->BackColor(), 0x0000FF00u);
    EXPECT_EQ(field->SelStart(), 0);
    EXPECT_EQ(field->SelLength(), 5);

    // A colour set while the box has the focus gives way to the one it had on entry.
    field->setBackColor(0x00000080);
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(field->BackColor(), 0x00FFFFFFu);
}

TEST(ZorText, ValidateCanKeepTheFocusInTheBox)
{
    QWidget form;
    auto* field = new ZorText(&form);
    auto* validating = new QLineEdit(&form);
    auto* notValidating = new QLineEdit(&form);
    // A target whose CausesValidation property is false takes the focus without Validate being
    // raised.
    notValidating->setProperty("CausesValidation", false);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    int validations = 0;
    QObject::connect(field, &ZorText::Validate, [&](bool& cancel) {
        ++validations;
        cancel = true;
    });

    field->textBox()->setFocus();
    notValidating->setFocus();
    // Lets any events posted by the focus change run before the count and the focus are checked.
    QApplication::processEvents();
    EXPECT_EQ(validations, 0);
    EXPECT_TRUE(notValidating->hasFocus());

    field->textBox()->setFocus();
    validating->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(validations, 1);
    // A handler that sets cancel keeps the focus in the box even though another control asked for
    // it.
    EXPECT_TRUE(field->textBox()->hasFocus());
}

// A refused key shows a real message box; closing it hands the focus back to the box
// without selecting the text (the next key would replace it) and without validating.
TEST(ZorText, AMessageBoxTakingTheFocusNeitherSelectsNorValidates)
{
    QWidget form;
    auto* field = new ZorText(&form);
    field->setDataType(0); // text only: a digit is refused with a message
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    int validations = 0;
    QObject::connect(field, &ZorText::Validate, [&](bool&) { ++validations; });

    QStringList shown;
    // The refused key shows a real modal box, and the test cannot act until it closes. This timer
    // checks every 10 ms for an active QMessageBox, records its text and presses Return on it.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Return is pressed only once the box is the active window, so it reaches the box.
        if (!box || !box->isActiveWindow())
            return;
        shown.append(box->text());
        QTest::keyClick(box, Qt::Key_Return);
    });
    closer.start(10);

    field->textBox()->setFocus(Qt::TabFocusReason);
    // The letters are accepted and only the digit is refused, so exactly one message appears.
    QTest::keyClicks(field->textBox(), QStringLiteral("abc"));
    QTest::keyClick(field->textBox(), Qt::Key_1);
    ASSERT_EQ(shown, QStringList { QStringLiteral("Only Text Allowed") });
    // The form is active again, as a window manager makes it once the box is gone.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->textBox()->hasFocus(); }));
    QTest::keyClick(field->textBox(), Qt::Key_D);

    EXPECT_EQ(field->Text(), QStringLiteral("abcd"));
    EXPECT_EQ(validations, 0);
}

// Validate is raised only when the focus moves to another control of the same form. Switching to a
// line edit in another window does nothing, and moving to the form's own line edit then raises it
// once.
TEST(ZorText, ValidateOnlyForAControlOfTheSameForm)
{
    QWidget form;
    auto* field = new ZorText(&form);
    auto* sameForm = new QLineEdit(&form);
    sameForm->move(0, 40);
    QWidget otherWindow;
    auto* elsewhere = new QLineEdit(&otherWindow);
    form.show();
    otherWindow.show();
    int validations = 0;
    QObject::connect(field, &ZorText::Validate, [&](bool&) { ++validations; });

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    field->textBox()->setFocus(Qt::TabFocusReason);
    otherWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&otherWindow));
    elsewhere->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(validations, 0);

    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->textBox()->hasFocus(); }));
    sameForm->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(validations, 1);
}

// With type 4 the check box covers the point (5, 5), so the move goes to the check box and is not
// reported. Once the check box is hidden, the same point reaches the field's own surface.
TEST(ZorText, MouseMoveOnlyOverTheSurfaceNoInnerWidgetCovers)
{
    ZorText field;
    field.setDataType(4); // the check box covers the surface
    field.resize(120, 24);
    int moves = 0;
    QObject::connect(&field, &ZorText::MouseMove, [&](short&, short&, float&, float&) { ++moves; });
    const auto moveTo = [&](QPoint at) {
        QMouseEvent move(QEvent::MouseMove, at, field.mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(&field, &move);
    };
    field.show();
    moveTo(QPoint(5, 5));
    EXPECT_EQ(moves, 0);
    field.checkBox()->hide();
    moveTo(QPoint(5, 5));
    EXPECT_EQ(moves, 1);
}

// Changing the mask character re-masks the existing text, and an empty one shows it plainly. Text
// is never altered.
TEST(ZorText, PasswordCharacterMasksTheText)
{
    ZorText field;
    field.setText(QStringLiteral("secret"));
    field.setPasswordChar(QStringLiteral("*"));
    EXPECT_EQ(field.textBox()->displayText(), QStringLiteral("******"));
    field.setPasswordChar(QStringLiteral("#"));
    EXPECT_EQ(field.textBox()->displayText(), QStringLiteral("######"));
    field.setPasswordChar(QString());
    EXPECT_EQ(field.textBox()->displayText(), QStringLiteral("secret"));
    EXPECT_EQ(field.Text(), QStringLiteral("secret"));
}

TEST(ZorText, AppearanceChangesTheFrame)
{
    ZorText field;
    field.resize(120, 24);
    // The flat line is drawn in the box's window-text colour, told from the style's frame.
    field.textBox()->setPalette([&] {
        QPalette colours = field.textBox()->palette();
        colours.setColor(QPalette::WindowText, Qt::red);
        return colours;
    }());
    // Appearance 1 uses the style's frame. Appearance 0 drops it and draws a flat line instead,
    // which the red window-text colour picks out at the left edge.
    field.setAppearance(1);
    EXPECT_TRUE(field.textBox()->hasFrame());
    field.setAppearance(0);
    EXPECT_FALSE(field.textBox()->hasFrame());
    const QImage flat = field.textBox()->grab().toImage();
    EXPECT_EQ(flat.pixelColor(0, flat.height() / 2), QColor(Qt::red));
    // BorderStyle 0 removes the flat line as well, so the same pixel is no longer red.
    field.setBorderStyle(0);
    EXPECT_FALSE(field.textBox()->hasFrame());
    const QImage none = field.textBox()->grab().toImage();
    EXPECT_NE(none.pixelColor(0, none.height() / 2), QColor(Qt::red));
}

TEST(ZorText, CalendarColoursReachTheCalendar)
{
    ZorText field;
    field.setDataType(5);
    // The colours are given with blue in the high byte, so 0x800000 becomes QColor(0, 0, 128) and
    // 0x0000FF becomes red.
    field.setCalendarBackColor(0x00FFFF); // yellow
    field.setCalendarForeColor(0x800000); // navy
    field.setCalendarTitleBackColor(0x0000FF); // red
    field.setCalendarTitleForeColor(0xFFFFFF);
    field.setCalendarTrailingForeColor(0x808080); // grey
    QCalendarWidget* calendar = field.datePicker()->calendarWidget();
    calendar->setCurrentPage(2024, 5); // 1 May is a Wednesday: the last row holds June
    const QAbstractItemModel* days = calendar->findChild<QAbstractItemView*>()->model();

    const QModelIndex midMonth = days->index(3, 3);
    EXPECT_EQ(days->data(midMonth, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
    EXPECT_EQ(days->data(midMonth, Qt::BackgroundRole).value<QColor>(), QColor(Qt::yellow));
    // A Sunday still takes the calendar's fore colour rather than a separate weekend colour.
    const QModelIndex sunday = days->index(3, days->columnCount() - 1);
    EXPECT_EQ(days->data(sunday, Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
    // The bottom-right cell is a June day outside the shown month, so it takes the trailing fore
    // colour.
    const QModelIndex june = days->index(days->rowCount() - 1, days->columnCount() - 1);
    EXPECT_EQ(days->data(june, Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));

    // The object name Qt gives the calendar's navigation bar. Its background carries the title
    // back colour.
    auto* title = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->palette().color(title->backgroundRole()), QColor(Qt::red));
}

TEST(ZorText, DropDownComesBeforeTheCalendarOpens)
{
    QWidget form;
    auto* field = new ZorText(&form);
    field->setDataType(5);
    field->resize(160, 24);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    TextFieldDatePicker* picker = field->datePicker();
    QStringList seen;
    QObject::connect(field, &ZorText::DropDown, [&] {
        seen.append(picker->calendarWidget()->isVisible() ? "DropDown, open" : "DropDown");
    });
    QObject::connect(field, &ZorText::CloseUp, [&] { seen.append("CloseUp"); });

    // Clicking 5 pixels inside the right edge hits the drop-down button. DropDown must be reported
    // while the calendar is still hidden.
    QTest::mouseClick(
        picker, Qt::LeftButton, {}, QPoint(picker->width() - 5, picker->height() / 2));
    ASSERT_TRUE(picker->calendarWidget()->isVisible());
    picker->calendarWidget()->window()->close();
    EXPECT_EQ(seen, (QStringList { "DropDown", "CloseUp" }));
}

TEST(ZorText, ThePickersCheckBoxLetsTheDateBeUnset)
{
    ZorText field;
    field.setDataType(5);
    field.resize(160, 24);
    TextFieldDatePicker* picker = field.datePicker();
    // The picker has no "dateSet" tick until the CheckBox property is turned on.
    EXPECT_EQ(picker->findChild<QCheckBox*>(QStringLiteral("dateSet")), nullptr);
    field.setCheckBox(true);
    auto* tick = picker->findChild<QCheckBox*>(QStringLiteral("dateSet"));
    ASSERT_NE(tick, nullptr);
    EXPECT_FALSE(tick->isHidden());
    EXPECT_TRUE(picker->isDateSet());

    int changes = 0;
    QObject::connect(&field, &ZorText::Change, [&] { ++changes; });
    // Unticking clears the date, disables the date's line edit and raises Change once. Turning
    // CheckBox off later hides the tick and sets the date again.
    tick->click();
    EXPECT_FALSE(picker->isDateSet());
    EXPECT_FALSE(picker->findChild<QLineEdit*>()->isEnabled());
    EXPECT_EQ(changes, 1);

    field.setCheckBox(false);
    EXPECT_TRUE(tick->isHidden());
    EXPECT_TRUE(picker->isDateSet());
}

TEST(ZorText, CheckBoxClickAndDatePickerChangeReachTheHost)
{
    ZorText field;
    field.setDataType(4);
    QStringList reports;
    QObject::connect(&field, &ZorText::Click, [&] { reports.append("Click"); });
    QObject::connect(&field, &ZorText::Change, [&] { reports.append("Change"); });
    QObject::connect(
        &field, &ZorText::PropertyChanged, [&](const QString& key) { reports.append(key); });

    // A click on the check box sets Value to 1 and, together with the date change, is reported as
    // Click, Text, Change, Text. Text() still returns the type's starting text.
    QTest::mouseClick(field.checkBox(), Qt::LeftButton);
    EXPECT_EQ(field.Value(), 1);
    field.datePicker()->setDate(QDate(2020, 5, 17));
    EXPECT_EQ(reports, (QStringList { "Click", "Text", "Change", "Text" }));
    EXPECT_EQ(field.Text(), QStringLiteral("ZorvantText"));
}

// Both passes go over the same bag, so the read and write orders are checked against one list.
TEST(ZorTextStore, RestoreAndSaveVisitTheKeysInOneOrder)
{
    ZorText field;
    RecordingBag bag;
    field.ReadProperties(bag);
    EXPECT_EQ(bag.reads, storedKeysInOrder);
    field.WriteProperties(bag);
    EXPECT_EQ(bag.writes, storedKeysInOrder);
}

TEST(ZorTextStore, AnEmptyStoreGivesEveryDefault)
{
    ZorText field;
    field.setObjectName(QStringLiteral("txtName"));
    field.InitProperties();
    // Properties changed by InitProperties and setDataType, which the empty store must undo.
    field.setDataType(3);
    host::PropertyBag empty;
    field.ReadProperties(empty);

    EXPECT_EQ(field.Text(), QStringLiteral("Zorvant TextBox"));
    // DataType falls back to 1 and MaxLength to 0, not the 100 that InitProperties sets, and Text
    // takes "Zorvant TextBox", not the object name.
    EXPECT_EQ(field.DataType(), 1);
    EXPECT_EQ(field.TextCase(), 0);
    EXPECT_EQ(field.MaxLength(), 0);
    EXPECT_EQ(field.Alignment(), 0);
    EXPECT_EQ(field.Appearance(), 1);
    EXPECT_EQ(field.BackColor(), 0x80000005u);
    EXPECT_EQ(field.ForeColor(), 0x80000008u);
    EXPECT_EQ(field.CalendarForeColor(), 0x80000012u);
    EXPECT_EQ(field.Caption(), QStringLiteral("Check1"));
    EXPECT_EQ(field.CustomFormat(), QStringLiteral("dd/MM/yyyy"));
    EXPECT_EQ(field.Format(), 3);
    EXPECT_EQ(field.MaxDate().date(), QDate(9999, 12, 31));
    EXPECT_EQ(field.MinDate().date(), QDate(1601, 1, 1));
    EXPECT_EQ(field.datePicker()->date(), QDate(1899, 12, 30));
    EXPECT_EQ(field.FocusColor(), 0x00C0E0FFu);
    EXPECT_EQ(field.CurrencySymbol(), QStringLiteral("Rs."));
    EXPECT_EQ(field.BorderStyle(), 1);
    EXPECT_TRUE(field.CausesValidation());
    EXPECT_TRUE(field.Enabled());
    EXPECT_TRUE(field.FontTransparent());
    EXPECT_EQ(field.FillStyle(), 1);

    // Saved at once, only the font face and size differ from their stored defaults ("" and 0).
    host::PropertyBag saved;
    field.WriteProperties(saved);
    // The bag lists its keys in lower case.
    EXPECT_EQ(saved.keys(), (QStringList { "fontname", "fontsize" }));
}

TEST(ZorTextStore, ANewFieldSavesItsNameAndDesignedLimit)
{
    ZorText field;
    field.setObjectName(QStringLiteral("txtName"));
    field.InitProperties();
    host::PropertyBag saved;
    field.WriteProperties(saved);
    // Text holds the object name and MaxLength holds 100. Both differ from their stored defaults,
    // so both are written, while the untouched calendar colours write nothing.
    EXPECT_EQ(saved.value(QStringLiteral("Text")).toText(), QStringLiteral("txtName"));
    EXPECT_EQ(saved.value(QStringLiteral("MaxLength")).toInt32(), 100);
    for (const QString& key : saved.keys())
        EXPECT_FALSE(key.startsWith(QStringLiteral("calendar"))) << key.toStdString();
}

TEST(ZorTextStore, ChangedSettingsComeBackInAFreshField)
{
    ZorText original;
    const QList<QPair<QString, QVariant>> settings {
        { "Text", QStringLiteral("kept") },
        { "Alignment", 1 },
        { "Appearance", 0 },
        { "BackColor", 0x00123456u },
        { "CalendarBackColor", 0x00ABCDEFu },
        { "CalendarTrailingForeColor", 0x00000001u },
        { "CausesValidation", false },
        { "CheckBox", true },
        { "CustomFormat", QStringLiteral("yyyy-MM-dd") },
        { "Enabled", false },
        { "FillColor", 0x00FF00FFu },
        { "FontBold", true },
        { "FontItalic", true },
        { "FontSize", 14.0f },
        { "ForeColor", 0x00000080u },
        { "Format", 1 },
        { "MaxLength", 12 },
        { "MousePointer", qint16(2) },
        { "PasswordChar", QStringLiteral("*") },
        { "ToolTipText", QStringLiteral("tip") },
        { "UpDown", true },
        { "DataType", 2 },
        { "TextCase", 2 },
        { "FocusColor", 0x00FFFF00u },
        { "CurrencySymbol", QStringLiteral("$") },
        { "BorderStyle", qint16(0) },
    };
    // Each setting is put by its published name, so the round trip also exercises putProperty and
    // getProperty by name.
    for (const auto& [name, value] : settings)
        original.putProperty(name, value);
    // The caption and date are set outside the list and checked on their own after the round trip.
    original.setCheckCaption(QStringLiteral("Paid"));
    original.datePicker()->setDate(QDate(2024, 2, 29));

    host::PropertyBag bag;
    original.WriteProperties(bag);
    ZorText copy;
    copy.ReadProperties(bag);

    for (const auto& [name, value] : settings)
        EXPECT_EQ(copy.getProperty(name), original.getProperty(name)) << name.toStdString();
    EXPECT_EQ(copy.Caption(), QStringLiteral("Paid"));
    EXPECT_EQ(copy.datePicker()->date(), QDate(2024, 2, 29));
    // The text box itself stays empty until Text is assigned or typed into.
    EXPECT_EQ(copy.textBox()->text(), QString());
}

// Restoring follows storedKeysInOrder. Appearance comes before AutoRedraw and is applied,
// AutoRedraw's text value throws HostError, and BackStyle after it keeps its default of 1.
TEST(ZorTextStore, AValueOfTheWrongKindStopsRestoringAtItsKey)
{
    ZorText field;
    host::PropertyBag bag;
    bag.setValue(QStringLiteral("Appearance"), 0);
    bag.setValue(QStringLiteral("AutoRedraw"), QStringLiteral("not a flag"));
    bag.setValue(QStringLiteral("BackStyle"), 0);
    EXPECT_THROW(field.ReadProperties(bag), host::HostError);
    EXPECT_EQ(field.Appearance(), 0);
    EXPECT_EQ(field.BackStyle(), 1);
}

TEST(ZorTextMembers, PublishedMembersAndEvents)
{
    ZorText field;
    // These identifiers are fixed numbers, and callers that address members by number rely on them
    // staying put.
    EXPECT_EQ(field.memberTable().dispidOf(QStringLiteral("Alignment")), 0x6803002B);
    EXPECT_EQ(field.memberTable().dispidOf(QStringLiteral("Caption")), 0x68030022);
    EXPECT_EQ(field.memberTable().dispidOf(QStringLiteral("CheckCaption")), 0x68030021);
    EXPECT_EQ(field.memberTable().dispidOf(QStringLiteral("BorderStyle")), 0x68030000);
    EXPECT_EQ(field.memberTable().dispidOf(QStringLiteral("TextWidth")), 0x60030042);

    // A property is reached by number as well as by name, and the value written is read back
    // unchanged.
    field.putProperty(-517, QStringLiteral("by identifier"));
    EXPECT_EQ(field.getProperty(-517).toString(), QStringLiteral("by identifier"));
    // CheckCaption can be written and sets Caption, but reading it throws. An unknown name such as
    // ScrollBars throws on write.
    field.putProperty(QStringLiteral("CheckCaption"), QStringLiteral("Done"));
    EXPECT_EQ(field.getProperty(QStringLiteral("Caption")).toString(), QStringLiteral("Done"));
    EXPECT_THROW(field.getProperty(QStringLiteral("CheckCaption")), host::HostError);
    EXPECT_THROW(field.putProperty(QStringLiteral("ScrollBars"), 1), host::HostError);
    // CanPropertyChange answers false for Text, and TextWidth measures a string to a positive
    // width.
    EXPECT_FALSE(
        field.invoke(QStringLiteral("CanPropertyChange"), { QStringLiteral("Text") }).toBool());
    EXPECT_GT(field.invoke(QStringLiteral("TextWidth"), { QStringLiteral("WWW") }).toFloat(), 0.0f);

    // Event names are listed alphabetically.
    EXPECT_EQ(field.eventNames(),
        (QStringList { "Change", "Click", "CloseUp", "DropDown", "InitProperties", "KeyDown",
            "KeyPress", "KeyUp", "MouseDown", "MouseMove", "MouseUp", "ReadProperties", "Validate",
            "WriteProperties" }));
}
