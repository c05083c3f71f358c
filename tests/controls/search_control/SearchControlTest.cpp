/*
 * Drives the search control through the SearchRig fixture, which supplies the control, its child
 * widgets looked up by object name, a Products recordset, and the errors and message prompts the
 * control reports. Each test acts as a user would: it clicks tabs and buttons, types into boxes
 * and leaves them by moving the focus. It then checks the filter and sort texts written to the
 * recordset and the titles the results grid shows. Parameterised suites cover the value box's key
 * filters per field type, whole group searches and the position box. Most tests call open() first;
 * typing with no open recordset is reported as an error, as one test checks.
 */
#include "SearchRig.h"

#include "host/PropertyBag.h"
#include "recordset/Error.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>

namespace {

TEST_F(SearchRig, StartsOnGroupSearchWithItsCaptionsAndAnEmptyCriteriaGrid)
{
    // The control starts on the second tab, index 1, which is Group Search.
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(tabs()->tabText(0), "Indivisual Search");
    EXPECT_EQ(tabs()->tabText(1), "Group Search");
    const QList<std::pair<const char*, QString>> captions { { "btnExport", "Export" },
        { "btnImport", "Import" }, { "btnPrint", "Print" }, { "btnSort", "Sort Enabled" },
        { "btnClearFilterandFind", "ClearFilter" }, { "btnGroupFilter", "Filter" },
        { "btnGroupFind", "Find" }, { "optFilter", "Filter" }, { "optFind", "Find" } };
    // Each button's caption is compared in turn, and its object name is streamed into the failure
    // message so a mismatch names the button.
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(widget<QAbstractButton>(name)->text(), caption) << name;
    EXPECT_EQ(widget<QLabel>("Label2")->text(), "Fields");
    EXPECT_EQ(widget<QLabel>("Label3")->text(), "Operations");
    EXPECT_EQ(widget<QLabel>("Label4")->text(), "Value");
    EXPECT_EQ(countText(), "Of ");
    EXPECT_TRUE(widget<QRadioButton>("optFilter")->isChecked());
    EXPECT_TRUE(widget<QToolButton>("btnLast")->icon().isNull());
    EXPECT_FALSE(widget<QToolButton>("btnFirst")->icon().isNull());

    // Before any recordset is open, the grid holds the heading row and one empty criteria row in
    // seven columns; opening adds an eighth column, as the next test checks.
    EXPECT_EQ(criteria()->Rows(), 2);
    EXPECT_EQ(criteria()->Cols(), 7);
    const QStringList headings { "", "Field", "Operator", "Value", "Condition", "Add", "Delete" };
    const QList<int> widths { 960, 2205, 795, 2205, 795, 600, 600 };
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(criteria()->TextMatrix(0, column), headings[column]);
        // Widths are given in the designed twips and converted with the grid's own pixel scale
        // before comparing.
        EXPECT_EQ(criteria()->ColWidth(column), Twips::toPixels(widths[column], criteria()));
    }
    // Placed at the designed positions, in twips converted to pixels.
    EXPECT_EQ(results()->geometry(), Twips::toPixels(60, 3900, 10395, 4365, results()));
    QWidget* sort = widget<QWidget>("btnSort");
    EXPECT_EQ(sort->geometry(), Twips::toPixels(7950, 3375, 1140, 465, sort));
}

TEST_F(SearchRig, OpenRecordsetNeedsBothTextsAndAlwaysAnswersFalse)
{
    // A blank SQL text opens nothing: the recordset stays closed and no field reaches the list.
    control.setSQLString("   ");
    EXPECT_FALSE(control.OpenRecordset());
    EXPECT_EQ(records().State(), rec::StateClosed);
    EXPECT_EQ(fieldList()->count(), 0);

    control.setSQLString("SELECT * FROM Products");
    open();
    EXPECT_EQ(records().State(), rec::StateOpen);
    // The results grid is bound to the very recordset the rig exposes, not to a copy.
    EXPECT_EQ(results()->recordset(), &records());
    // Rows() counts the heading row, so the five products plus the heading give 6
    // (NavigationStopsAtBothEnds shows "Of 5").
    EXPECT_EQ(results()->Rows(), 6);
    EXPECT_EQ(results()->headerSorting(), 1);
    EXPECT_EQ(fieldList()->count(), 6);
    // The first field and the first operator, "=", are preselected.
    EXPECT_EQ(fieldList()->currentItem()->text(), "id");
    EXPECT_EQ(operators()->count(), 7);
    EXPECT_EQ(operators()->currentText(), "=");
    EXPECT_EQ(criteria()->Cols(), 8);
    // Each item is followed by "|". The bracket in "Note]s" is listed raw here; it is doubled only
    // inside the bracketed names of criteria texts.
    EXPECT_EQ(criteria()->ColComboList(1), "id|Title|Qty|Price|Added|Note]s|");
    EXPECT_EQ(criteria()->ColComboList(2), "=|>|<|<=|>=|<>|LIKE|");
    EXPECT_EQ(criteria()->ColComboList(4), "AND|OR|Not|");
    // The Add and Delete columns hold "..." instead of a list, and
    // AddAndDeleteButtonsFollowTheirRules presses them as cell buttons.
    EXPECT_EQ(criteria()->ColComboList(5), "...");
    EXPECT_EQ(criteria()->ColComboList(6), "...");

    // Again, after a filter: the old objects are closed and reopened unfiltered,
    // and the lists hold each field once.
    records().setFilter("[Qty] > 10");
    // Opening again closes the previous objects and reopens them without the filter set just
    // before.
    open();
    EXPECT_EQ(records().Filter(), "");
    EXPECT_EQ(results()->Rows(), 6);
    // A second InitializeValues must not duplicate the fields: the list still has six entries and
    // the combo list is unchanged.
    control.InitializeValues();
    EXPECT_EQ(fieldList()->count(), 6);
    EXPECT_EQ(criteria()->ColComboList(1), "id|Title|Qty|Price|Added|Note]s|");
}

TEST_F(SearchRig, RejectedOpeningReachesTheCaller)
{
    // A missing table and an unreachable database file both surface as a rec::Error thrown out of
    // OpenRecordset, not as a false result.
    control.setSQLString("SELECT * FROM Missing");
    EXPECT_THROW(control.OpenRecordset(), rec::Error);
    control.setConnectionString("Data Source=" + folder.filePath("no/such/folder/x.db"));
    EXPECT_THROW(control.OpenRecordset(), rec::Error);
}

TEST_F(SearchRig, HandedOverRecordsetIsSharedNotCopied)
{
    rec::Connection connection;
    connection.Open(connectionText());
    rec::Recordset hosts;
    hosts.Open("SELECT Title, Qty FROM Products", &connection);
    // setRecordset keeps the host's pointer, so the control and its grid work on the host's object
    // and a filter the host sets changes what is shown.
    control.setRecordset(&hosts);
    EXPECT_EQ(control.Recordset(), &hosts);
    EXPECT_EQ(results()->recordset(), &hosts);
    EXPECT_EQ(fieldList()->count(), 2);
    hosts.setFilter("[Qty] < 0");
    // Tools is the only product with Qty below 0, so one title remains.
    EXPECT_EQ(shownTitles(), QStringList { "Tools" });

    // Closing the search connection lets go of the host's recordset without closing it, and the
    // control falls back to a closed recordset of its own.
    control.CloseSearchControlConnection();
    EXPECT_EQ(hosts.State(), rec::StateOpen); // the host's object is only let go
    EXPECT_NE(control.Recordset(), &hosts);
    EXPECT_EQ(control.Recordset()->State(), rec::StateClosed);
}

TEST_F(SearchRig, CloseRecordsetClosesBothAndFailsWhenTheyAreNotOpen)
{
    open();
    control.CloseRecordset();
    EXPECT_EQ(records().State(), rec::StateClosed);
    // A second close throws because neither object is open any more.
    EXPECT_THROW(control.CloseRecordset(), rec::Error);
}

TEST_F(SearchRig, TypingAValueFiltersAtEachKeystroke)
{
    open();
    clickTab(0);
    // chooseField picks the field and then the operator. For a string field the typed value gets a
    // trailing "*", so "ga" becomes Like 'ga*'.
    chooseField("Title", "Like");
    QTest::keyClicks(valueBox(), "ga");
    EXPECT_EQ(records().Filter(), "[Title] Like 'ga*'");
    // Choosing a field also sorts by it, hence the alphabetical order.
    EXPECT_EQ(shownTitles(), (QStringList { "Gadgets", "Games", "Garden" })); // sorted by Title
    QTest::keyClick(valueBox(), Qt::Key_R);
    EXPECT_EQ(records().Filter(), "[Title] Like 'gar*'");
    EXPECT_EQ(shownTitles(), QStringList { "Garden" });
    // Position and count follow the one record that remains.
    EXPECT_EQ(positionBox()->text(), "1");
    EXPECT_EQ(countText(), "Of 1");

    // Deleting the whole value leaves the last filter in force.
    valueBox()->selectAll();
    // An empty value builds no criterion, so the previous filter stays in force.
    QTest::keyClick(valueBox(), Qt::Key_Backspace);
    EXPECT_EQ(records().Filter(), "[Title] Like 'gar*'");

    chooseField("Qty", ">");
    QTest::keyClicks(valueBox(), "10");
    // An integer field gets no wildcard, but its value is still quoted.
    EXPECT_EQ(records().Filter(), "[Qty] > '10'");
    // Choosing Qty re-sorted the records by Qty, so Garden comes before Gadgets.
    EXPECT_EQ(shownTitles(), (QStringList { "Garden", "Gadgets" }));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// One parameter row: the field chosen, the keys typed into the value box, and the text that must
// remain.
struct TypedCase
{
    const char* field;
    const char* keys;
    const char* shown;
};

class ValueKeys : public SearchRig, public testing::WithParamInterface<TypedCase>
{
};

TEST_P(ValueKeys, BoxFiltersKeysByTheFieldsType)
{
    open();
    clickTab(0);
    chooseField(GetParam().field, "=");
    QTest::keyClicks(valueBox(), GetParam().keys);
    EXPECT_EQ(valueBox()->text(), GetParam().shown);
}

// Qty accepts a sign only as the first character: for "1-2+", '-' follows "1" and '+' follows
// "12", so both are swallowed and "12" remains. Letters are dropped. Price keeps every key, "x"
// included, just as DecimalValue hands its key back unchanged in the by-name test. Title takes
// anything.
INSTANTIATE_TEST_SUITE_P(Fields, ValueKeys,
    testing::Values(TypedCase { "Qty", "-12", "-12" }, TypedCase { "Qty", "1-2+", "12" },
        TypedCase { "Qty", "a1b2", "12" }, TypedCase { "Price", "-1.5e+x", "-1.5e+x" },
        TypedCase { "Title", "a-1.", "a-1." }));

TEST_F(SearchRig, BackspaceAlwaysPassesInANumberBox)
{
    open();
    clickTab(0);
    chooseField("Qty", "=");
    QTest::keyClicks(valueBox(), "123");
    // Backspace, key 8, passes the number filter, so it deletes the last digit.
    QTest::keyClick(valueBox(), Qt::Key_Backspace);
    EXPECT_EQ(valueBox()->text(), "12");
}

TEST_F(SearchRig, KeyFilterMethodsSwallowByReference)
{
    // The filters take the key by reference and set it to 0 to swallow it. NumberValue swallows a
    // letter, while stringValue passes a letter and swallows a digit.
    qint16 key = 'x';
    control.NumberValue(key);
    EXPECT_EQ(key, 0);
    key = 'x';
    control.stringValue(key);
    EXPECT_EQ(key, 'x');
    key = '5';
    control.stringValue(key);
    EXPECT_EQ(key, 0);
    // "-" is judged by the value box, whichever box asks.
    valueBox()->setText("3");
    key = '-';
    control.NumberValue(key);
    EXPECT_EQ(key, 0);
}

// A late-bound host calls the filters through the published interface, by name or by
// dispatch identifier: the by-reference key comes back as the filter left it, the
// by-value one of DecimalValue as it was.
TEST_F(SearchRig, KeyFiltersCalledByNameHandTheKeyBack)
{
    // With "3" already in the box, a '-' is swallowed, as in the previous test.
    valueBox()->setText("3");
    struct KeyCase
    {
        const char* method;
        int key;
        int back;
    };
    const QList<KeyCase> cases { { "NumberValue", 'x', 0 }, { "NumberValue", '7', '7' },
        { "NumberValue", '-', 0 }, { "stringValue", '5', 0 }, { "stringValue", 'q', 'q' },
        { "DecimalValue", 'x', 'x' } };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + char(c.key));
        // The key travels in a QVariantList, and invoke writes the by-reference result back into
        // it.
        QVariantList byName { c.key };
        control.invoke(QString::fromLatin1(c.method), byName);
        EXPECT_EQ(byName.at(0).toInt(), c.back);
        // The dispatch identifier is looked up in the published member table. The call through it
        // must hand back the same key as the call by name.
        const std::optional<int> dispid
            = SearchControl::publishedMembers().dispidOf(QString::fromLatin1(c.method));
        ASSERT_TRUE(dispid);
        QVariantList byId { c.key };
        control.invoke(*dispid, byId);
        EXPECT_EQ(byId.at(0).toInt(), c.back);
    }
}

TEST_F(SearchRig, DateFieldSwapsInThePickerAndFiltersOnLeaving)
{
    open();
    clickTab(0);
    // A date field hides the value box, shows the picker and sorts the records by that field.
    chooseField("Added", "=");
    EXPECT_FALSE(valueBox()->isVisibleTo(tabs()));
    EXPECT_TRUE(datePicker()->isVisibleTo(tabs()));
    EXPECT_EQ(records().Sort(), "[Added]");

    datePicker()->setDate(QDate(2023, 6, 1));
    datePicker()->setFocus(Qt::TabFocusReason);
    fieldList()->setFocus(Qt::TabFocusReason); // leaving the picker validates it
    // The date is written in the locale's short format, so the expected text is built the same
    // way.
    const QString shortDate = QLocale().toString(QDate(2023, 6, 1), QLocale::ShortFormat);
    EXPECT_EQ(records().Filter(), "[Added] = '" + shortDate + "'");
    EXPECT_EQ(shownTitles(), QStringList { "Garden" });

    chooseField("Title", "=");
    EXPECT_TRUE(valueBox()->isVisibleTo(tabs()));
    EXPECT_FALSE(datePicker()->isVisibleTo(tabs()));
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// The picker finishes its editing also when nothing changed: on Return, when the
// window or the calendar pop-up takes the focus, when the user only passes through.
// A filter is applied only for a date the user changed.
TEST_F(SearchRig, OnlyAChangedDateIsApplied)
{
    open();
    clickTab(0);
    chooseField("Added", "=");
    records().setFilter("[Qty] > 0"); // the host's own filter, which stays until a date is chosen
    // Sends a focus-out with the given reason straight to the picker. This stands for another
    // window or the calendar pop-up taking the focus, without moving the real focus.
    const auto focusOut = [this](Qt::FocusReason reason) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(datePicker(), &out);
    };
    const QList<std::pair<const char*, std::function<void()>>> unchanged {
        { "Return", [this] { QTest::keyClick(datePicker(), Qt::Key_Return); } },
        { "another window", [&] { focusOut(Qt::ActiveWindowFocusReason); } },
        { "the calendar pops up", [&] { focusOut(Qt::PopupFocusReason); } },
        { "the next box", [this] { fieldList()->setFocus(Qt::TabFocusReason); } },
    };
    // Each way of leaving without a change must leave the host's filter untouched.
    for (const auto& [name, leave] : unchanged) {
        SCOPED_TRACE(name);
        datePicker()->setFocus(Qt::TabFocusReason);
        leave();
        EXPECT_EQ(records().Filter(), "[Qty] > 0");
    }

    datePicker()->setFocus(Qt::TabFocusReason);
    const QDate before = datePicker()->date();
    // Key_Up steps the date, so the following Return sees a changed value and applies it.
    QTest::keyClick(datePicker(), Qt::Key_Up);
    ASSERT_NE(datePicker()->date(), before);
    QTest::keyClick(datePicker(), Qt::Key_Return);
    const QString chosen = QLocale().toString(datePicker()->date(), QLocale::ShortFormat);
    EXPECT_EQ(records().Filter(), "[Added] = '" + chosen + "'");

    // The date shown, picked again in the calendar, is chosen.
    records().setFilter("[Qty] > 0");
    // Clicking the date already shown in the calendar counts as a choice, although the value is
    // the same.
    emit datePicker()->calendarWidget()->clicked(datePicker()->date());
    fieldList()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(records().Filter(), "[Added] = '" + chosen + "'");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A value typed while no field type class has been taken (the box got the focus back
// with its window, which sets none) builds no criterion: the last one is applied again.
TEST_F(SearchRig, TypingWithoutAFieldTypeClassReappliesTheLastCriterion)
{
    open();
    clickTab(0);
    // Added chosen and the picker used without the value box ever taking the focus.
    fieldList()->setFocus(Qt::TabFocusReason);
    fieldList()->setCurrentRow(records().fieldIndex("Added"));
    operators()->setFocus(Qt::TabFocusReason); // leaving the list shows the picker
    datePicker()->setFocus(Qt::TabFocusReason);
    datePicker()->setDate(QDate(2023, 6, 1));
    fieldList()->setFocus(Qt::TabFocusReason); // leaving the picker applies the date
    const QString dateCriterion
        = "[Added] = '" + QLocale().toString(QDate(2023, 6, 1), QLocale::ShortFormat) + "'";
    ASSERT_EQ(records().Filter(), dateCriterion);
    fieldList()->setCurrentRow(1); // Title
    operators()->setFocus(Qt::TabFocusReason); // leaving the list shows the value box
    ASSERT_TRUE(valueBox()->isVisibleTo(tabs()));
    records().setFilter(QString()); // the host shows every record again

    // The box regains the focus with ActiveWindowFocusReason, the way a window gives it back; by
    // the comment above, this takes no field type class.
    valueBox()->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(valueBox()->hasFocus());
    QTest::keyClicks(valueBox(), "ga");
    // The date criterion is applied again, so only Garden shows even though the host had cleared
    // the filter.
    EXPECT_EQ(records().Filter(), dateCriterion);
    EXPECT_EQ(shownTitles(), QStringList { "Garden" });
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// A heading click writes the column's name as the criteria texts do, so that a name
// holding "]" sorts, and the indicator finds the column again.
TEST_F(SearchRig, HeadingClickSortsAColumnWhoseNameHoldsABracket)
{
    open();
    QHeaderView* heading = results()->horizontalHeader();
    const int column = records().fieldIndex("Note]s");
    // The point lies four pixels into the Note]s section. The assert makes sure that point is
    // inside the visible viewport.
    const QPoint onHeading(heading->sectionViewportPosition(column) + 4, heading->height() / 2);
    ASSERT_LT(onHeading.x(), heading->viewport()->width());
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, onHeading);
    // The "]" in the name is doubled inside the brackets, as in the criteria texts.
    EXPECT_EQ(records().Sort(), "[Note]]s] ASC");
    EXPECT_EQ(shownTitles(), (QStringList { "Music's", "Games", "Gadgets", "Garden", "Tools" }));
    EXPECT_EQ(heading->sortIndicatorSection(), column);
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::AscendingOrder);
    // A second click on the same column flips the order and keeps the indicator on it.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, onHeading);
    EXPECT_EQ(records().Sort(), "[Note]]s] DESC");
    EXPECT_EQ(heading->sortIndicatorSection(), column);
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SearchRig, SwitchingModesReappliesTheCriterion)
{
    open();
    clickTab(0);
    chooseField("Title", "Like");
    QTest::keyClicks(valueBox(), "ga");
    // Find mode drops the filter, shows every row again and moves to the first match.
    click("optFind");
    EXPECT_EQ(records().Filter(), "");
    EXPECT_EQ(results()->Rows(), 6);
    EXPECT_EQ(currentTitle(), "Gadgets"); // the first match in Title order
    EXPECT_TRUE(valueBox()->hasFocus());

    // Back in Filter mode, the kept criterion is written again.
    click("optFilter");
    EXPECT_EQ(records().Filter(), "[Title] Like 'ga*'");
}

// Typing, switching to "Find" and the group find each examine the first record.
TEST_F(SearchRig, FindsExamineTheFirstRecord)
{
    open();
    clickTab(0);
    click("optFind");
    chooseField("Qty", "<"); // sorts by Qty: Tools, the only one below 0, comes first
    ASSERT_EQ(records().Sort(), "[Qty]");
    // Moving to the last record first shows that the find starts from the first record, not from
    // the current one.
    records().MoveLast();
    QTest::keyClicks(valueBox(), "0");
    EXPECT_FALSE(records().EOF());
    EXPECT_EQ(currentTitle(), "Tools");
    EXPECT_EQ(records().AbsolutePosition(), 1);

    click("optFilter");
    records().MoveLast();
    click("optFind");
    EXPECT_EQ(currentTitle(), "Tools");

    clickTab(1);
    records().MoveLast();
    setCriteriaRow(1, { "Title", "=", "Tools", "" });
    click("btnGroupFind");
    EXPECT_FALSE(records().EOF());
    EXPECT_EQ(currentTitle(), "Tools");
}

TEST_F(SearchRig, QuotesAndBracketsInValuesAndNamesAreSearchedLiterally)
{
    open();
    clickTab(0);
    chooseField("Title", "Like");
    QTest::keyClicks(valueBox(), "Music'");
    // A quote in the value is doubled inside the quoted literal.
    EXPECT_EQ(records().Filter(), "[Title] Like 'Music''*'");
    EXPECT_EQ(shownTitles(), QStringList { "Music's" });

    chooseField("Note]s", "Like");
    QTest::keyClicks(valueBox(), "fi");
    EXPECT_EQ(records().Filter(), "[Note]]s] Like 'fi*'");
    EXPECT_EQ(shownTitles(), (QStringList { "Music's", "Games" })); // "fifth", "first"

    clickTab(1);
    // A value shaped like SQL is quoted whole, so it is compared as one literal title, and the
    // grid keeps only its heading row.
    setCriteriaRow(1, { "Title", "=", "x' OR '1'='1", "" });
    click("btnGroupFilter");
    EXPECT_EQ(results()->Rows(), 1); // nothing is titled so
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

TEST_F(SearchRig, RejectedCriterionIsReportedAndTheControlStaysUsable)
{
    open();
    clickTab(0);
    chooseField("Title", "Like");
    QTest::keyClicks(valueBox(), "g");
    const QStringList before = shownTitles();
    EXPECT_EQ(before.size(), 3);

    // A filter the layer refuses: the operator box holds what no grammar knows.
    operators()->addItem("=~");
    operators()->setCurrentText("=~");
    QTest::keyClick(valueBox(), Qt::Key_A);
    // The refused filter is reported once through errors, and the previous filter, rows and count
    // all stay.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(records().Filter(), "[Title] Like 'g*'");
    EXPECT_EQ(shownTitles(), before);
    EXPECT_EQ(countText(), "Of 3");

    // With a known operator back, the next key filters again using the whole text, "gar".
    operators()->setCurrentText("Like");
    QTest::keyClick(valueBox(), Qt::Key_R);
    EXPECT_EQ(records().Filter(), "[Title] Like 'gar*'");
    EXPECT_EQ(shownTitles(), QStringList { "Garden" });
    EXPECT_EQ(errors.size(), 1);
}

TEST_F(SearchRig, ValueTypedWithoutAnOpenRecordsetIsReported)
{
    clickTab(0);
    // The click gives the box the focus, as a user would, with no recordset opened.
    QTest::mouseClick(valueBox(), Qt::LeftButton);
    QTest::keyClicks(valueBox(), "a");
    EXPECT_FALSE(errors.isEmpty());
    // The typed text stays in the box although no filter could be applied.
    EXPECT_EQ(valueBox()->text(), "a");
}

TEST_F(SearchRig, AddAndDeleteButtonsFollowTheirRules)
{
    open();
    wdg::TextGrid* grid = criteria();
    // Clicks the centre of a cell's button; column 5 is Add and column 6 is Delete.
    const auto press = [grid](int row, int column) {
        QTest::mouseClick(
            grid->viewport(), Qt::LeftButton, {}, grid->cellButtonRect(row, column).center());
    };
    setCriteriaRow(1, { "Title", "=", "A", "" });
    press(1, 5); // the last row lacks its Condition
    EXPECT_EQ(grid->Rows(), 2);
    grid->setTextMatrix(1, 4, "OR");
    press(1, 5);
    EXPECT_EQ(grid->Rows(), 3);
    press(1, 5); // the new last row is empty
    EXPECT_EQ(grid->Rows(), 3);
    setCriteriaRow(2, { "Qty", ">", "1", "AND" });
    press(1, 5); // any row's button looks at the last row
    setCriteriaRow(3, { "Price", "<", "50", "" });
    EXPECT_EQ(grid->Rows(), 4);

    // Delete on row 1 removes nothing. On a later row it removes that row and the rows below move
    // up, so Qty stays at row 2 and Title at row 1.
    press(1, 6);
    EXPECT_EQ(grid->Rows(), 4);
    press(3, 6);
    EXPECT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(2, 1), "Qty");
    press(2, 6);
    EXPECT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, 1), "Title");
}

TEST_F(SearchRig, CriteriaEnteredByClicksAndKeysFilter)
{
    open();
    wdg::TextGrid* grid = criteria();
    const auto cell = [grid](int row, int column) {
        // The model leaves out the heading row and the first column that TextMatrix counts, hence
        // the shift by one.
        return grid->visualRect(grid->model()->index(row - 1, column - 1)).center();
    };
    const auto choose = [&](int row, int column, const QString& item) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(row, column));
        // F2 opens the column's list editor, which is found by its object name.
        QTest::keyClick(grid, Qt::Key_F2);
        auto* editor = grid->viewport()->findChild<QComboBox*>("columnListEditor");
        ASSERT_NE(editor, nullptr);
        editor->setCurrentText(item);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents(); // the grid takes the choice after the key
        // The closed editor is deleted later. Flushing deferred deletes keeps the next findChild
        // from returning the old one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    choose(1, 1, "Qty");
    choose(1, 2, ">");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(1, 3));
    QTest::keyClick(grid, Qt::Key_6); // starts editing
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->TextMatrix(1, 1), "Qty");
    EXPECT_EQ(grid->TextMatrix(1, 2), ">");
    EXPECT_EQ(grid->TextMatrix(1, 3), "6");
    click("btnGroupFilter");
    EXPECT_EQ(messages.prompts, QStringList());
    // The group filter keeps the blanks its writing puts around each term, as the expression tests
    // spell out.
    EXPECT_EQ(records().Filter(), "  [Qty] > '6'      ");
    // Qty > '6' holds for three products, listed in read order.
    EXPECT_EQ(shownTitles(), (QStringList { "Garden", "Gadgets", "Music's" }));
}

struct GroupSearchCase
{
    const char* name;
    QList<QStringList> rows;
    QStringList filtered; // titles in read order
    QString found;
};

class GroupSearches : public SearchRig, public testing::WithParamInterface<GroupSearchCase>
{
};

TEST_P(GroupSearches, FilterShowsAndFindReachesTheRows)
{
    open();
    for (int row = 0; row < GetParam().rows.size(); ++row)
        setCriteriaRow(row + 1, GetParam().rows[row]);
    click("btnGroupFilter");
    EXPECT_EQ(shownTitles(), GetParam().filtered);

    click("btnGroupFind");
    EXPECT_EQ(records().Filter(), "");
    // An empty expected title means the find ran to EOF.
    EXPECT_EQ(records().EOF() ? QString() : currentTitle(), GetParam().found);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
}

// In OrThenAnd, the filter carries the AND row onto each other row: (Games AND Price>50) OR (Tools
// AND Price>50) shows only Tools. The find joins the rows as entered and reaches Games. In
// TrailingAnd, the last row's AND has nothing to join.
INSTANTIATE_TEST_SUITE_P(Rows, GroupSearches,
    testing::Values(
        GroupSearchCase { "OneRow", { { "Title", "=", "Tools", "" } }, { "Tools" }, "Tools" },
        GroupSearchCase { "AndOfTwo",
            { { "Title", "LIKE", "Ga*", "AND" }, { "Qty", ">", "10", "" } },
            { "Garden", "Gadgets" }, "Garden" },
        GroupSearchCase { "OrThenAnd",
            { { "Title", "=", "Games", "OR" }, { "Title", "=", "Tools", "AND" },
                { "Price", ">", "50", "" } },
            { "Tools" }, "Games" }, // the find joins its rows as entered
        GroupSearchCase { "FourRows",
            { { "Qty", "<", "0", "OR" }, { "Title", "LIKE", "Ga*", "OR" },
                { "Qty", "=", "7", "OR" }, { "Price", "=", "12", "" } },
            { "Games", "Garden", "Tools", "Gadgets", "Music's" }, "Games" },
        GroupSearchCase {
            "TrailingAnd", { { "Title", "=", "Garden", "AND" } }, { "Garden" }, "Garden" },
        GroupSearchCase { "NoMatch", { { "Title", "=", "Nothing", "" } }, {}, "" }),
    [](const testing::TestParamInfo<GroupSearchCase>& info) {
        return std::string(info.param.name);
    });

TEST_F(SearchRig, IncompleteRowStopsBothGroupActionsWithCheckCriteria)
{
    open();
    records().setFilter("[Qty] > 10");
    setCriteriaRow(1, { "Title", "=", "Games", "OR" });
    // Row 2 has no value, which stops both group actions with the "Check Criteria" prompt.
    setCriteriaRow(2, { "Title", "=", "", "" });
    click("btnGroupFilter");
    EXPECT_EQ(messages.prompts, QStringList { "Check Criteria" });
    EXPECT_EQ(records().Filter(), "[Qty] > 10"); // the filter stays

    click("btnGroupFind");
    EXPECT_EQ(messages.prompts.size(), 2);
    EXPECT_EQ(records().Filter(), ""); // the find has removed it first

    criteria()->setTextMatrix(2, 3, "  "); // blanks pass
    click("btnGroupFilter");
    EXPECT_EQ(messages.prompts.size(), 2);
}

TEST_F(SearchRig, ClearFilterAndTabSwitchesReset)
{
    open();
    clickTab(0);
    chooseField("Title", "Like");
    QTest::keyClicks(valueBox(), "ga");
    clickTab(1); // a tab click empties everything
    EXPECT_EQ(records().Filter(), "");
    EXPECT_EQ(valueBox()->text(), "");
    click("optFilter"); // no criterion is left to apply
    EXPECT_EQ(records().Filter(), "");

    setCriteriaRow(1, { "Title", "=", "Games", "OR" });
    setCriteriaRow(2, { "Qty", ">", "10", "" });
    click("btnGroupFilter");
    // Title Games OR Qty > 10 selects three records; with the heading row, that gives 4.
    ASSERT_EQ(results()->Rows(), 4);
    click("btnClearFilterandFind");
    EXPECT_EQ(records().Filter(), "");
    // ClearFilter resets the grid to its heading row and one empty row.
    EXPECT_EQ(criteria()->Rows(), 2);
    EXPECT_EQ(criteria()->TextMatrix(1, 1), "");
    EXPECT_EQ(criteria()->TextMatrix(0, 1), "Field");

    // ClearFilter keeps the individual criterion: choosing "Filter" applies it again.
    clickTab(0);
    chooseField("Title", "Like");
    QTest::keyClicks(valueBox(), "ga");
    click("btnClearFilterandFind");
    EXPECT_EQ(records().Filter(), "");
    click("optFind");
    click("optFilter");
    EXPECT_EQ(records().Filter(), "[Title] Like 'ga*'");
}

TEST_F(SearchRig, NavigationStopsAtBothEnds)
{
    open();
    // Previous on the first record stays there.
    click("btnPrevious");
    EXPECT_EQ(records().AbsolutePosition(), 1);
    EXPECT_EQ(positionBox()->text(), "1");
    click("btnNext");
    EXPECT_EQ(positionBox()->text(), "2");
    // The Products table holds five records.
    EXPECT_EQ(countText(), "Of 5");
    click("btnLast");
    click("btnNext");
    EXPECT_EQ(records().AbsolutePosition(), 5);
    EXPECT_EQ(positionBox()->text(), "5");
    // The grid row follows the record: row 5 is the last record, since row 0 is the heading.
    EXPECT_EQ(results()->Row(), 5);
    click("btnFirst");
    EXPECT_EQ(positionBox()->text(), "1");

    // With no record matching, every navigation button must run without reporting an error.
    records().setFilter("[Qty] > 1000");
    for (const char* name : { "btnFirst", "btnPrevious", "btnNext", "btnLast" })
        click(name);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    EXPECT_EQ(countText(), "Of 0");

    // Export, Import and Print leave the filter as it is.
    for (const char* name : { "btnExport", "btnImport", "btnPrint" })
        click(name);
    EXPECT_EQ(records().Filter(), "[Qty] > 1000");
}

struct PositionCase
{
    const char* typed; // put in as a paste would, past the key filter
    const char* shown;
    long position;
};

class PositionBox : public SearchRig, public testing::WithParamInterface<PositionCase>
{
};

TEST_P(PositionBox, LeavingTheBoxMovesThere)
{
    open();
    click("btnLast");
    positionBox()->setFocus(Qt::TabFocusReason);
    positionBox()->setText(GetParam().typed);
    fieldList()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(records().AbsolutePosition(), GetParam().position);
    EXPECT_EQ(positionBox()->text(), GetParam().shown);
    EXPECT_EQ(countText(), "Of 5");
}

// The text is read by its leading number, rounded with halves going to the even neighbour, then
// held between 1 and the count. So "2.5" goes to 2, "3.5" to 4, "99" to 5, "-2", "0" and "" to 1,
// and "4x" to 4.
INSTANTIATE_TEST_SUITE_P(Texts, PositionBox,
    testing::Values(PositionCase { "0", "1", 1 }, PositionCase { "", "1", 1 },
        PositionCase { "3", "3", 3 }, PositionCase { "99", "5", 5 }, PositionCase { "2.5", "2", 2 },
        PositionCase { "3.5", "4", 4 }, PositionCase { "-2", "1", 1 },
        PositionCase { "4x", "4", 4 }));

TEST_F(SearchRig, PositionBoxTakesDigitsOnly)
{
    open();
    positionBox()->clear();
    // Only the digit survives the key filter; the letter and the point are swallowed.
    QTest::keyClicks(positionBox(), "3a.");
    EXPECT_EQ(positionBox()->text(), "3");
}

TEST_F(SearchRig, SortSwitchTogglesCaptionAndHeadingSorting)
{
    open();
    QPushButton* sort = widget<QPushButton>("btnSort");
    click(sort);
    EXPECT_EQ(sort->text(), "Sort Disabled");
    EXPECT_EQ(results()->headerSorting(), 1);
    click(sort);
    EXPECT_EQ(sort->text(), "Sort Enabled");
    EXPECT_EQ(results()->headerSorting(), 0);
    QHeaderView* heading = results()->horizontalHeader();
    // With heading sorting at 0, a heading click leaves Sort empty. A third switch click turns it
    // back to 1, and the same click then sorts by Title.
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
        QPoint(heading->sectionViewportPosition(1) + 4, heading->height() / 2));
    EXPECT_EQ(records().Sort(), "");
    click(sort);
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
        QPoint(heading->sectionViewportPosition(1) + 4, heading->height() / 2));
    EXPECT_EQ(records().Sort(), "[Title] ASC");
}

TEST_F(SearchRig, StoresBothTextsOnlyAndRestoringOpensNothing)
{
    // The spy records each PropertyChanged notification and the property name it carries.
    QSignalSpy changes(&control, &host::UserControl::PropertyChanged);
    control.setEnabled(false);
    EXPECT_EQ(changes.takeFirst().at(0).toString(), "Enabled");
    host::PropertyBag bag;
    control.WriteProperties(bag);
    // Only the two texts are stored, under lower-case keys; Enabled is not written.
    EXPECT_EQ(bag.keys(), (QStringList { "connectionstring", "sqlstring" }));

    SearchControl restored;
    bag.WriteProperty("Enabled", false, true); // as if stored: restoring passes it over
    restored.ReadProperties(bag);
    EXPECT_TRUE(restored.Enabled());
    EXPECT_EQ(restored.ConnectionString(), connectionText());
    EXPECT_EQ(restored.SQLString(), "SELECT * FROM Products");
    // Restoring sets both texts but opens no recordset.
    EXPECT_EQ(restored.Recordset()->State(), rec::StateClosed);

    host::PropertyBag empty;
    SearchControl fresh;
    fresh.InitProperties();
    fresh.WriteProperties(empty);
    EXPECT_TRUE(empty.keys().isEmpty()); // both equal their default ""
}

TEST_F(SearchRig, PublishesItsMembersInInterfaceOrder)
{
    EXPECT_EQ(SearchControl::publishedMembers().memberNames(),
        (QStringList { "DecimalValue", "NumberValue", "stringValue", "ConnectionString",
            "SQLString", "Recordset", "Enabled", "OpenRecordset", "InitializeValues",
            "CloseSearchControlConnection", "CloseRecordset" }));
    // The control publishes no events.
    EXPECT_TRUE(control.eventNames().isEmpty());
    control.putProperty("SQLString", "SELECT Title FROM Products");
    // Through the late-bound path, OpenRecordset also answers false while still filling the field
    // list, here with the one selected column.
    EXPECT_EQ(control.invoke("OpenRecordset"), QVariant(false));
    EXPECT_EQ(fieldList()->count(), 1);
    EXPECT_EQ(control.getProperty("Recordset").value<QObject*>(), control.Recordset());
}

TEST_F(SearchRig, FocusLeavingForAnotherWindowLeavesNoBox)
{
    open();
    clickTab(0);
    fieldList()->setCurrentRow(1); // Title
    // Losing the focus to another window does not act on the chosen field. A tab to the next box
    // does, and sorts by it.
    QFocusEvent toOtherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(fieldList(), &toOtherWindow);
    EXPECT_EQ(records().Sort(), "");
    QFocusEvent toNextBox(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(fieldList(), &toNextBox);
    EXPECT_EQ(records().Sort(), "[Title]");
}

} // namespace
