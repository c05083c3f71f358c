/*
 * Checks the record navigator's find feature at three levels: the criteria text that
 * FindCriteria::build makes from a field, a comparator and a typed value, the way
 * FindFieldEditor::configure sets up the find box for each field type, and the bound navigator on
 * the rig's four-row table. The fixture tests drive the navigator through its field list and Find,
 * then read back the raised events, the scripted message boxes and the current record name.
 * Choosing a field raises FindColumnChanged. Leaving the field list sorts the recordset by that
 * field.
 */
#include "NavigatorRig.h"

#include "record_navigator/FindCriteria.h"
#include "record_navigator/FindFieldEditor.h"
#include "typed_text/ZorText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLocale>
#include <QTest>

namespace {

using Icon = dlg::Icon;

class Find : public NavigatorRig
{
protected:
    void chooseField(const QString& name)
    {
        // findText gives -1 for a name that is not listed, and setCurrentIndex(-1) then clears the
        // choice.
        navigator->fieldList()->setCurrentIndex(navigator->fieldList()->findText(name));
    }
};

} // namespace

TEST(FindCriteriaTest, AnyTypedValueIsSearchedForLiterally)
{
    // Each row holds a field, a comparator, the typed value and the exact criteria expected. A
    // quote in a value is doubled, as in O'Brien becoming 'O''Brien', and a ] in a field name is
    // doubled. So text shaped like a condition stays inside one literal.
    const QList<std::tuple<const char*, const char*, const char*, const char*>> cases {
        { "Title", "Like", "A*", "[Title] Like 'A*'" },
        { "Name", "=", "O'Brien", "[Name] = 'O''Brien'" },
        { "Name", "=", "x' OR [Name] <> '", "[Name] = 'x'' OR [Name] <> '''" },
        { "Odd]Name", "<>", "''", "[Odd]]Name] <> ''''''" },
    };
    for (const auto& [field, comparator, value, criteria] : cases)
        EXPECT_EQ(FindCriteria::build(QString::fromUtf8(field), QString::fromUtf8(comparator),
                      QString::fromUtf8(value)),
            QString::fromUtf8(criteria));
}

TEST(FindFieldEditorTest, EachKindOfFieldSetsUpTheFindBox)
{
    struct Case
    {
        // One of the rec type constants, passed to configure as the field's type.
        int type;
        ZorDataType dataType;
        QString symbol, text;
        int maxLength; // -1: left as it was
    };
    const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const QList<Case> cases {
        { rec::TypeInteger, ZorDataType::NumberOnly, "", "0", 15 },
        { rec::TypeBigInt, ZorDataType::NumberOnly, "", "0", 15 },
        { rec::TypeDouble, ZorDataType::CurrencyOnly, "Rs.", "0", 15 },
        { rec::TypeCurrency, ZorDataType::CurrencyOnly, "Rs.", "0", 15 },
        { rec::TypeDate, ZorDataType::DateOnly, "Rs.", today, -1 },
        { rec::TypeDBTimeStamp, ZorDataType::DateOnly, "Rs.", today, -1 },
        { rec::TypeVarWChar, ZorDataType::TextWithNumbers, "", "", 30 },
        { rec::TypeBoolean, ZorDataType::LogicalOnly, "", "0", -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        ZorText box;
        // 77 is a marker: a case expecting -1 proves configure left the length alone.
        box.setMaxLength(77);
        // The spaced name is expected back trimmed as the check box text. The 30 shows up only as
        // the text kind's length, while the numeric kinds get 15.
        FindFieldEditor::configure(box, QStringLiteral(" Active "), c.type, 30);
        EXPECT_EQ(box.DataType(), int(c.dataType));
        EXPECT_EQ(box.CurrencySymbol(), c.symbol);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(box.MaxLength(), c.maxLength < 0 ? 77 : c.maxLength);
        // Every kind except plain numbers is expected to force upper case.
        if (c.dataType != ZorDataType::NumberOnly) {
            EXPECT_EQ(box.TextCase(), int(ZorTextCase::Upper));
        }
        if (c.dataType == ZorDataType::LogicalOnly) {
            EXPECT_EQ(box.checkBox()->text(), "Active");
        }
    }
    ZorText untouched;
    untouched.setText(QStringLiteral("kept"));
    // An empty type is expected to leave the box exactly as it was, text included.
    FindFieldEditor::configure(untouched, QStringLiteral("Blob"), rec::TypeEmpty, 0);
    EXPECT_EQ(untouched.Text(), "kept");
}

TEST_F(Find, TheListsAreFilledOnBindingWithNoFieldChosen)
{
    // Binding alone fills both lists in table order, with no field chosen and "=" first, and
    // raises no event.
    openTable();
    QComboBox* fields = navigator->fieldList();
    ASSERT_EQ(fields->count(), 6);
    EXPECT_EQ(fields->itemText(0), "ID");
    EXPECT_EQ(fields->itemText(5), "Active");
    EXPECT_EQ(fields->currentText(), "");
    QStringList comparators;
    for (int i = 0; i < navigator->comparatorList()->count(); ++i)
        comparators.append(navigator->comparatorList()->itemText(i));
    EXPECT_EQ(comparators, QStringList({ "=", ">", "<", "<>", "Like" }));
    EXPECT_EQ(navigator->comparatorList()->currentText(), "=");
    EXPECT_TRUE(events.isEmpty());

    // The answer is queued before Find, so the message box it shows returns at once.
    dialogs.pressButton(dlg::Answer::Ok);
    navigator->Find(QString(), QStringLiteral("="), QStringLiteral("x"));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Please Select Search Criteria First");
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::None);
    // Without a field, BeforeFindClicked is still raised, but the find stops at the prompt and
    // AfterFindClicked never comes.
    EXPECT_EQ(events, QStringList({ "BeforeFindClicked" }));
}

TEST_F(Find, ChoosingAFieldRaisesTheEventAndSetsUpTheFindBox)
{
    openTable();
    chooseField(QStringLiteral("Price"));
    EXPECT_EQ(events, QStringList({ "FindColumnChanged(Price)" }));
    // Price is a CURRENCY column, so the box switches to currency entry with "0". Name is
    // VARCHAR(30), so its length becomes 30.
    EXPECT_EQ(navigator->findBox()->DataType(), int(ZorDataType::CurrencyOnly));
    EXPECT_EQ(navigator->findBox()->Text(), "0");
    chooseField(QStringLiteral("Name"));
    EXPECT_EQ(navigator->findBox()->MaxLength(), 30);
}

TEST_F(Find, FindsEveryRecordTheFirstIncludedAndReturnsWhenNothingMatches)
{
    openTable();
    navigator->MoveLast();
    struct Case
    {
        const char* field;
        const char* comparator;
        QVariant value;
        const char* found; // nullptr: not found, back to where it started
    };
    // Rows are read as Apple(7), Pear(17), Cherry(27), Banana(37). The first match in that order
    // wins, so Quantity > 20 gives Cherry, not Banana. A lower-case "apple" still finds Apple.
    const QList<Case> cases {
        { "Name", "=", "apple", "Apple" }, // only the first record holds it
        { "Quantity", "=", 7, "Apple" },
        { "Name", "Like", "c*", "Cherry" },
        { "Quantity", ">", 20, "Cherry" },
        { "Name", "=", "O'Brien", nullptr },
        { "Name", "=", "x' OR [Name] <> '", nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            c.field + std::string(" ") + c.comparator + " " + c.value.toString().toStdString());
        // Each search starts on Banana, the last record, so finding Apple proves the search begins
        // at the first record, not after the current one.
        navigator->MoveLast();
        events.clear();
        dialogs.clear();
        // Ok is queued only when the not-found box is expected to appear.
        if (!c.found)
            dialogs.pressButton(dlg::Answer::Ok);
        navigator->Find(QString::fromLatin1(c.field), QString::fromLatin1(c.comparator), c.value);
        // AfterFindClicked ends the find whether or not a record matched.
        EXPECT_EQ(events.last(), "AfterFindClicked");
        EXPECT_EQ(currentName(), c.found ? QString::fromLatin1(c.found) : QStringLiteral("Banana"));
        if (!c.found) {
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_TRUE(dialogs.shown()[0].prompt.startsWith(
                "Sorry, The Record Not Found having Criteria :\r\n["));
            EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        }
    }
}

TEST_F(Find, AVetoOrAnEndStopsTheFind)
{
    openTable();
    // Cancelling the Before event leaves the record where it was, on Apple.
    veto = QStringList({ "BeforeFindClicked" });
    navigator->Find(QStringLiteral("Name"), QStringLiteral("="), QStringLiteral("Pear"));
    EXPECT_EQ(currentName(), "Apple");
    veto.clear();
    // MoveLast then MoveNext leaves the recordset past its last record. There Find raises the
    // Before event and then stops.
    recordset().MoveLast();
    recordset().MoveNext();
    events.clear();
    navigator->Find(QStringLiteral("Name"), QStringLiteral("="), QStringLiteral("Pear"));
    EXPECT_EQ(events, QStringList({ "BeforeFindClicked" }));
}

TEST_F(Find, LeavingTheFieldListSortsByTheField)
{
    openTable();
    form.activateWindow();
    // Focus changes produce focus-out only in an active window, which the sort depends on.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QComboBox* fields = navigator->fieldList();
    fields->setFocus();
    chooseField(QStringLiteral("Name"));
    // Moving focus off the field list is what sets the sort, here to [Name], so the order becomes
    // alphabetical.
    navigator->findBox()->setFocus();
    EXPECT_EQ(recordset().Sort(), "[Name]");
    navigator->MoveFirst();
    EXPECT_EQ(currentName(), "Apple");
    navigator->MoveNext();
    EXPECT_EQ(currentName(), "Banana");
}
