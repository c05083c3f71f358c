/*
 * Tests the record navigator's status line, position box and move buttons in two ways.
 * Table-driven tests call the pure helpers MoveButtonRule, PositionRequest and NavigatorStatusText
 * directly. Fixture tests drive a navigator built by NavigatorRig and read back what it shows.
 * Most of them call openTable() first, whose four rows come back by position as Apple, Pear,
 * Cherry and Banana. The unbound, host-recordset and layout tests skip openTable() and set up the
 * source or the size they check themselves.
 */
#include "NavigatorRig.h"

#include "gradient_button/ZorColorfulControl.h"
#include "host/BindingCollection.h"
#include "record_navigator/MoveButtonRule.h"
#include "record_navigator/NavigatorStatusText.h"
#include "record_navigator/PositionRequest.h"
#include "typed_text/TextFieldBox.h"
#include "typed_text/ZorText.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

// Reads the navigator's state the way a user sees it: the status line's text, the position box's
// text and whether a named button can be pressed.
class StatusAndPosition : public NavigatorRig
{
protected:
    QString status() const { return navigator->statusLine()->text(); }
    QString positionText() const { return navigator->positionBox()->Text(); }
    // Buttons are looked up by object name, such as "cmdNext" or "cmdTop", so a renamed button
    // fails here rather than at compile time.
    bool enabled(const char* button)
    {
        return navigator->button(QString::fromLatin1(button))->Enabled();
    }
};

} // namespace

TEST(MoveButtonRuleTest, TheFirstMatchingRowDecides)
{
    struct Case
    {
        long position, count;
        MoveButtonRule expected; // previous, top, bottom, next
    };
    // Position 1 turns off only the backward moves; 1 of 1 turns off all four. An unknown -1 of -1
    // is handled like the last record. The negative positions -3 and -2 leave all four moves
    // enabled, whatever the count.
    const QList<Case> cases {
        { 1, 25, { false, false, true, true } },
        { 1, 1, { false, false, false, false } },
        { 25, 25, { true, true, false, false } },
        { 3, 25, { true, true, true, true } },
        { -1, -1, { true, true, false, false } }, // neither known: taken as the last
        { -3, 25, { true, true, true, true } }, // at EOF
        { -2, 0, { true, true, true, true } },
    };
    for (const Case& c : cases) {
        const MoveButtonRule rule = MoveButtonRule::at(c.position, c.count);
        SCOPED_TRACE(std::to_string(c.position) + " of " + std::to_string(c.count));
        EXPECT_EQ(rule.previous, c.expected.previous);
        EXPECT_EQ(rule.top, c.expected.top);
        EXPECT_EQ(rule.bottom, c.expected.bottom);
        EXPECT_EQ(rule.next, c.expected.next);
    }
}

// fromText is given a record count of 10 in every case, so numbers above 10 pick the last record
// and numbers that round below 1 pick the first.
TEST(PositionRequestTest, ReadsTheLeadingNumberAndRoundsHalvesToEven)
{
    using T = PositionRequest::Target;
    struct Case
    {
        const char* text;
        T target;
        long position;
    };
    // Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4), and trailing text after the
    // number is ignored. "10.2" picks the last record even though it would round to 10, while "10"
    // itself is a plain position.
    const QList<Case> cases {
        { "3", T::Position, 3 },
        { "  2.5", T::Position, 2 },
        { "3.5", T::Position, 4 },
        { "4abc", T::Position, 4 },
        { "0", T::First, 0 },
        { "-7", T::First, 0 },
        { "0.4", T::First, 0 }, // rounds to 0: no valid position, so the first
        { "0.5", T::First, 0 },
        { "abc", T::First, 0 },
        { "", T::First, 0 },
        { "11", T::Last, 0 },
        { "10.2", T::Last, 0 },
        { "10", T::Position, 10 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const PositionRequest request = PositionRequest::fromText(QString::fromLatin1(c.text), 10);
        EXPECT_EQ(request.target, c.target);
        // First and Last carry no meaningful position, so only a Position target has its number
        // compared.
        if (c.target == T::Position) {
            EXPECT_EQ(request.position, c.position);
        }
    }
}

TEST(NavigatorStatusTextTest, EveryReasonHasItsTextAndOthersNone)
{
    const QList<std::pair<int, const char*>> reasons {
        { 1, "Adding New Record" },
        { 2, "Current Record Deleted" },
        { 3, "RecordSet Updated" },
        { 4, "Updation Canceled" },
        { 5, "Add New Canceled" },
        { 6, "Delete Canceled" },
        { 7, "Requerying....." },
        { 8, "Resynchronized...." },
        { 9, "RecordSet Closed" },
        { 10, "Record Pointer Moved" },
        { 12, "Record Pointer Moved to Top" },
        { 13, "Record Pointer Moved Next" },
        { 14, "Record Pointer Moved Previous" },
        { 15, "Record Pointer Moved To Bottom" },
    };
    for (const auto& [reason, text] : reasons)
        EXPECT_EQ(NavigatorStatusText::forReason(reason), QString::fromLatin1(text)) << reason;
    // 11 falls inside the numbered range but, like the values outside it, has no text; callers get
    // an empty optional and must leave the status as it was.
    for (int other : { 0, 11, 16, -1 })
        EXPECT_FALSE(NavigatorStatusText::forReason(other).has_value()) << other;
}

TEST_F(StatusAndPosition, EachNotificationWritesItsText)
{
    openTable();
    rec::Recordset& rs = recordset();
    int code = rec::StatusOK;
    bool more = false;
    // The steps run in order on one navigator, so each expected text may depend on the one before.
    // The willMove(11) step expects the previous "Moved Next" text because reason 11 writes
    // nothing. moveComplete writes only the record count with a leading space; the position itself
    // goes to the position box.
    const QList<std::pair<std::function<void()>, QString>> notifications {
        { [&] { emit rs.endOfRecordset(more, code); }, "End of File Encountered" },
        { [&] { emit rs.fetchComplete(code); }, "Data Fetch Completed" },
        { [&] { emit rs.fetchProgress(1, 2, code); },
            "Data Fetching is in Progress.... Please Wait" },
        { [&] { emit rs.fieldChangeComplete({ 0 }, code); }, "Field Change Completed" },
        { [&] { emit rs.recordChangeComplete(3, 1, code); }, "Record Change Completed" },
        { [&] { emit rs.willChangeField({ 0 }, code); }, "Will Change Field Event Completed" },
        { [&] { emit rs.willChangeRecord(3, 1, code); }, "Will Change Record Event Completed" },
        { [&] { emit rs.recordsetChangeComplete(9, code); }, "RecordSet Closed" },
        { [&] { emit rs.willChangeRecordset(7, code); }, "Requerying....." },
        { [&] { emit rs.willMove(13, code); }, "Record Pointer Moved Next" },
        { [&] { emit rs.willMove(11, code); }, "Record Pointer Moved Next" }, // unchanged
        { [&] { emit rs.moveComplete(10, code); }, " Of 4" },
    };
    for (const auto& [notify, text] : notifications) {
        notify();
        EXPECT_EQ(status(), text);
    }
}

TEST_F(StatusAndPosition, AMoveShowsThePositionCountAndTheButtonsItAllows)
{
    openTable();
    struct Step
    {
        const char* name;
        std::function<void()> move;
        QString position;
        bool previous, top, bottom, next;
    };
    // The steps share one navigator, so each starts where the previous one left off. A MoveNext on
    // the last record stays at 4 and keeps the buttons the last record allows.
    const QList<Step> steps {
        { "next", [this] { navigator->MoveNext(); }, "2", true, true, true, true },
        { "first", [this] { navigator->MoveFirst(); }, "1", false, false, true, true },
        { "last", [this] { navigator->MoveLast(); }, "4", true, true, false, false },
        { "next on the last", [this] { navigator->MoveNext(); }, "4", true, true, false, false },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.move();
        EXPECT_EQ(positionText(), s.position);
        EXPECT_EQ(status(), " Of 4");
        EXPECT_EQ(enabled("cmdPrevious"), s.previous);
        EXPECT_EQ(enabled("cmdTop"), s.top);
        EXPECT_EQ(enabled("cmdBottom"), s.bottom);
        EXPECT_EQ(enabled("cmdNext"), s.next);
    }
}

TEST_F(StatusAndPosition, OneRecordDisablesAllFourMoves)
{
    // One record is the 1-of-1 row of the move-button rule, where all four moves are off.
    makeTable({ "Solo" });
    openTable();
    navigator->MoveFirst();
    for (const char* name : { "cmdPrevious", "cmdTop", "cmdBottom", "cmdNext" })
        EXPECT_FALSE(enabled(name)) << name;
}

TEST_F(StatusAndPosition, LeavingThePositionBoxMovesThere)
{
    openTable();
    // Focus changes only take effect in an active window, and the test relies on losing focus to
    // commit the box.
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* box = navigator->positionBox()->textBox();
    // Each case gives the typed text, the name expected at the cursor and the number the box shows
    // afterwards. Out-of-range and rounded values follow PositionRequest: 0, -2 and 0.4 go to the
    // first record, 2.5 goes to 2 and 99 goes to the last.
    const QList<std::tuple<const char*, QString, QString>> cases {
        { "3", "Cherry", "3" },
        { "0", "Apple", "1" },
        { "-2", "Apple", "1" },
        { "0.4", "Apple", "1" },
        { "2.5", "Pear", "2" },
        { "99", "Banana", "4" },
    };
    for (const auto& [typed, name, shown] : cases) {
        SCOPED_TRACE(typed);
        // Moving first changes the current record before typing, so a commit that did nothing
        // would be seen for most targets.
        navigator->MoveNext();
        box->setFocus();
        box->setText(QString::fromLatin1(typed));
        navigator->fieldList()->setFocus(); // the box loses the focus
        EXPECT_EQ(currentName(), name);
        EXPECT_EQ(positionText(), shown);
    }
    // Bad or out-of-range input is corrected silently, with no message box.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(StatusAndPosition, EnterInThePositionBoxCommitsByMovingTheFocusOn)
{
    openTable();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    QLineEdit* box = navigator->positionBox()->textBox();
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, "3");
    QTest::keyClick(box, Qt::Key_Return);
    // Lets the events queued by the Return key run before focus and position are checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(box->hasFocus());
    EXPECT_EQ(currentName(), "Cherry");
}

TEST_F(StatusAndPosition, UnboundUntilARecordSourceIsOpen)
{
    // Only a connection string is set here, so there is no recordset yet; the status reports that
    // and the editing, moving and finding buttons stay disabled.
    navigator->setConnectionString(connectionText());
    form.show();
    navigator->show();
    EXPECT_EQ(status(), "No Recordset Associated");
    for (const char* name : { "cmdAdd", "cmdEdit", "cmdDelete", "cmdNext", "cmdFind" })
        EXPECT_FALSE(enabled(name)) << name;

    // Naming a record source opens it. The Items table has six fields, and the one data member is
    // a single space.
    navigator->setRecordSelector(QStringLiteral("Items"));
    EXPECT_TRUE(enabled("cmdAdd"));
    EXPECT_EQ(navigator->fieldList()->count(), 6);
    EXPECT_EQ(navigator->DataMembers(), QStringList({ " " }));
    // Any blank name, here two spaces, resolves to the navigator's recordset; a field name is not
    // a data member and throws.
    EXPECT_EQ(navigator->GetDataMember(QStringLiteral("  ")), navigator->Recordset());
    EXPECT_THROW(navigator->GetDataMember(QStringLiteral("Name")), rec::Error);

    // An empty selector closes the recordset and opens nothing. A Refresh then still reports that
    // no recordset is associated.
    navigator->setRecordSelector(QString()); // closes and opens nothing
    EXPECT_EQ(navigator->Recordset()->State(), rec::StateClosed);
    navigator->Refresh();
    EXPECT_EQ(status(), "No Recordset Associated");
}

TEST_F(StatusAndPosition, AssigningNoRecordsetClearsListsAndBindingsAndDisablesTheBar)
{
    // The box is handed to the navigator as a contained control, so the navigator locks and
    // unlocks it together with its editing state.
    auto* box = new QLineEdit;
    navigator->addContainedControl(box);
    openTable();
    navigator->Bindings()->Add(box, QStringLiteral("text"), QStringLiteral("Name"));
    navigator->Edit(); // unlocks the box, which letting go of the recordset locks again
    ASSERT_TRUE(box->isEnabled());
    // Letting go of the recordset empties the field and comparator lists, removes every binding,
    // disables all ten buttons and locks the bound box again.
    navigator->setRecordset(nullptr);
    EXPECT_EQ(navigator->fieldList()->count(), 0);
    EXPECT_EQ(navigator->comparatorList()->count(), 0);
    EXPECT_EQ(navigator->Bindings()->Count(), 0);
    EXPECT_EQ(status(), "No Recordset Associated");
    for (const char* name : { "cmdAdd", "cmdEdit", "cmdDelete", "cmdTop", "cmdPrevious", "cmdNext",
             "cmdBottom", "cmdPrint", "cmdClose", "cmdFind" })
        EXPECT_FALSE(enabled(name)) << name;
    EXPECT_FALSE(box->isEnabled());
}

TEST_F(StatusAndPosition, AHostsRecordsetIsSharedAndBound)
{
    // The host opens its own connection and static, optimistically locked recordset, then hands it
    // over by name through putProperty. The navigator uses that object itself, as the pointer
    // comparison shows.
    rec::Connection connection;
    connection.Open(connectionText());
    rec::Recordset shared;
    shared.Open(
        QStringLiteral("SELECT * FROM Items"), &connection, rec::OpenStatic, rec::LockOptimistic);
    auto* box = new QLineEdit;
    navigator->addContainedControl(box);
    navigator->Bindings()->Add(box, QStringLiteral("text"), QStringLiteral("Name"));
    navigator->putProperty(QStringLiteral("Recordset"), QVariant::fromValue(&shared));
    EXPECT_EQ(navigator->Recordset(), &shared);
    // Moving the host's recordset directly still updates the box bound through the navigator's
    // bindings.
    shared.MoveLast();
    EXPECT_EQ(box->text(), "Banana");
    navigator->Edit();
    box->setText(QStringLiteral("Blueberry"));
    navigator->Save(); // written at once with this lock type
    EXPECT_EQ(namesInTable().last(), "Blueberry");
}

TEST_F(StatusAndPosition, ANarrowNavigatorIsWidenedToItsBarWhichSitsAtTheBottom)
{
    form.show();
    const int barWidth = navigator->backGround()->width();
    // Half the bar's width is too narrow, so the navigator widens itself to exactly the bar's
    // width with the bar at x = 0.
    navigator->resize(barWidth / 2, 120);
    EXPECT_EQ(navigator->width(), barWidth);
    EXPECT_EQ(navigator->backGround()->x(), 0);
    // With 100 spare pixels the bar is centred at x = 50. Its bottom edge is row 199 because a
    // QRect's bottom() is y + height − 1 for a height of 200.
    navigator->resize(barWidth + 100, 200);
    EXPECT_EQ(navigator->backGround()->x(), 50);
    EXPECT_EQ(navigator->backGround()->geometry().bottom(), 199);
}
