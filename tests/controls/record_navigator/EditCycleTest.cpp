/*
 * Tests the record navigator ZorvantDataObject through the NavigatorRig fixture. The fixture gives
 * the form, an ambient, a table of names with its recordset, scripted dialog answers, the list of
 * raised events and a list of vetoed ones. Its Add and Edit buttons double as Save and Cancel
 * while a record is being added or edited, so each method depends on the record status. Save while
 * browsing starts an add, Cancel while browsing starts an edit, and Edit while adding cancels. The
 * tests check the Before and After events of each action and how a veto stops it. They also check
 * how the bar and bound controls lock per state, how the table changes, and how failed saves, a
 * dropped recordset and contained controls' tags are handled.
 */
#include "NavigatorRig.h"

#include "gradient_button/ZorColorfulControl.h"
#include "host/BindingCollection.h"
#include "typed_text/TextFieldBox.h"
#include "typed_text/ZorText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace {

using Answer = dlg::Answer;
using Icon = dlg::Icon;

class EditCycle : public NavigatorRig
{
protected:
    void click(const char* button)
    {
        // Buttons are looked up by object name, such as cmdAdd, so renaming a bar button breaks
        // these helpers.
        QTest::mouseClick(navigator->button(QString::fromLatin1(button)), Qt::LeftButton);
    }

    // A host text box bound to Name, placed inside the navigator.
    QLineEdit* bindNameBox()
    {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("txtName"));
        navigator->addContainedControl(box);
        // The binding ties the box's text property to the Name field, so moves, adds and cancels
        // show up in the box.
        navigator->Bindings()->Add(box, QStringLiteral("text"), QStringLiteral("Name"));
        return box;
    }

    QString caption(const char* button)
    {
        return navigator->button(QString::fromLatin1(button))->Caption();
    }
    bool enabled(const char* button)
    {
        return navigator->button(QString::fromLatin1(button))->Enabled();
    }

    // A Cancel that ended an add or edit: its two events, and the bar back to browsing.
    void cancelToBrowsing()
    {
        // Events are cleared first, so that only Cancel's own two events are compared.
        events.clear();
        navigator->Cancel();
        EXPECT_EQ(events, QStringList({ "BeforeCancelClicked", "AfterCancelClicked" }));
        EXPECT_EQ(navigator->RecordStatus(), int(zorRecordStatus::none));
        // Back in browsing, the two dual buttons show their Add and Edit captions again.
        EXPECT_EQ(caption("cmdAdd"), "&Add");
        EXPECT_EQ(caption("cmdEdit"), "&Edit");
    }
};

// Every button and method as the host sees it: which events come, in which order, and
// where the record status ends, with and without the host's veto.
struct EventCase
{
    const char* name;
    std::function<void(ZorvantDataObject&)> before; // brings the navigator into the starting state
    std::function<void(ZorvantDataObject&)> act;
    // Event names that the host refuses during act; an action refused at its Before event raises
    // no After and leaves the status as before.
    QStringList veto;
    QStringList expected;
    zorRecordStatus status;
};

} // namespace

TEST_F(EditCycle, EventsComeInOrderAndAVetoStopsTheAction)
{
    using Z = ZorvantDataObject;
    const auto browsing = [](Z&) {};
    // Save from browsing starts an add, and the name is filled in so that a later Save in the
    // cases can succeed.
    const auto adding = [](Z& navigator) {
        navigator.Save();
        navigator.Recordset()->Fields(QStringLiteral("Name")).setValue(QStringLiteral("Zed"));
    };
    const auto editing = &Z::Edit;
    // "cancel an add" uses Edit because while adding, cmdEdit is the button shown as Cancel.
    // Likewise, "Cancel while browsing edits" shows that Cancel in browsing acts as Edit.
    const QList<EventCase> cases {
        { "add", browsing, &Z::Save, {}, { "BeforeAddClicked", "AfterAddClicked" },
            zorRecordStatus::adding },
        { "add vetoed", browsing, &Z::Save, { "BeforeAddClicked" }, { "BeforeAddClicked" },
            zorRecordStatus::none },
        { "save", adding, &Z::Save, {}, { "BeforeSaveClicked", "AfterSaveClicked" },
            zorRecordStatus::none },
        { "save vetoed", adding, &Z::Save, { "BeforeSaveClicked" }, { "BeforeSaveClicked" },
            zorRecordStatus::adding },
        { "edit", browsing, &Z::Edit, {}, { "BeforeEditClicked", "AfterEditClicked" },
            zorRecordStatus::Editing },
        { "Cancel while browsing edits", browsing, &Z::Cancel, {},
            { "BeforeEditClicked", "AfterEditClicked" }, zorRecordStatus::Editing },
        { "edit vetoed", browsing, &Z::Edit, { "BeforeEditClicked" }, { "BeforeEditClicked" },
            zorRecordStatus::none },
        { "cancel an edit", editing, &Z::Cancel, {},
            { "BeforeCancelClicked", "AfterCancelClicked" }, zorRecordStatus::none },
        { "cancel an add", adding, &Z::Edit, {}, { "BeforeCancelClicked", "AfterCancelClicked" },
            zorRecordStatus::none },
        { "cancel vetoed", editing, &Z::Cancel, { "BeforeCancelClicked" },
            { "BeforeCancelClicked" }, zorRecordStatus::Editing },
        { "save an edit", editing, &Z::Save, {}, { "BeforeSaveClicked", "AfterSaveClicked" },
            zorRecordStatus::none },
        { "delete vetoed", browsing, &Z::Delete, { "BeforeDeleteClicked" },
            { "BeforeDeleteClicked" }, zorRecordStatus::none },
        { "delete while editing keeps the status", editing, &Z::Delete, {},
            { "BeforeDeleteClicked", "AfterDeleteClicked" }, zorRecordStatus::Editing },
        { "next", browsing, &Z::MoveNext, {}, { "BeforeNextClicked", "AfterNextClicked" },
            zorRecordStatus::none },
        { "next vetoed", browsing, &Z::MoveNext, { "BeforeNextClicked" }, { "BeforeNextClicked" },
            zorRecordStatus::none },
        { "previous", browsing, &Z::MovePrevious, {},
            { "BeforePreviousClicked", "AfterPreviousClicked" }, zorRecordStatus::none },
        { "top", browsing, &Z::MoveFirst, {}, { "BeforeTopClicked", "AfterTopClicked" },
            zorRecordStatus::none },
        { "bottom vetoed", browsing, &Z::MoveLast, { "BeforeBottomClicked" },
            { "BeforeBottomClicked" }, zorRecordStatus::none },
        { "close request", browsing, &Z::CloseRecordset, {},
            { "BeforeCloseClicked", "AfterCloseClicked" }, zorRecordStatus::none },
        { "close request vetoed", browsing, &Z::CloseRecordset, { "BeforeCloseClicked" },
            { "BeforeCloseClicked" }, zorRecordStatus::none },
        { "moves while adding are the host's to make", adding, &Z::MoveFirst, {},
            { "BeforeTopClicked", "AfterTopClicked" }, zorRecordStatus::adding },
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        navigator = new ZorvantDataObject(&form);
        navigator->setAmbient(ambient);
        // Each case gets a fresh navigator, hooked up with record, so no state carries over from
        // the one before.
        record(navigator);
        // Yes answers the delete question that the delete cases ask.
        dialogs.pressButton(Answer::Yes);
        openTable();
        // Every case starts on the second record, not on the first.
        navigator->MoveNext(); // stand on the second record
        c.before(*navigator);
        // Events raised while opening and during before are dropped, so that only act's events are
        // compared.
        events.clear();
        // The veto is set only after before has run, so the setup steps are never refused.
        veto = c.veto;
        c.act(*navigator);
        EXPECT_EQ(events, c.expected);
        EXPECT_EQ(navigator->RecordStatus(), int(c.status));
        // The veto is cleared before the navigator is deleted and the next case is set up.
        veto.clear();
        delete navigator;
        dialogs.clear();
    }
}

TEST_F(EditCycle, ClicksOnTheBarRaiseTheSameEventsAsTheMethods)
{
    openTable();
    // Clicking a dual button twice takes it through both roles: cmdEdit first edits and then
    // cancels, and cmdAdd first adds and then tries to save.
    const QList<std::pair<const char*, QStringList>> clicks {
        { "cmdNext", { "BeforeNextClicked", "AfterNextClicked" } },
        { "cmdPrevious", { "BeforePreviousClicked", "AfterPreviousClicked" } },
        { "cmdBottom", { "BeforeBottomClicked", "AfterBottomClicked" } },
        { "cmdTop", { "BeforeTopClicked", "AfterTopClicked" } },
        { "cmdPrint", { "BeforePrintClicked", "AfterPrintClicked" } },
        { "cmdClose", { "BeforeCloseClicked", "AfterCloseClicked" } },
        { "cmdEdit", { "BeforeEditClicked", "AfterEditClicked" } },
        { "cmdEdit", { "BeforeCancelClicked", "AfterCancelClicked" } },
        { "cmdAdd", { "BeforeAddClicked", "AfterAddClicked" } },
        { "cmdAdd", { "BeforeSaveClicked" } }, // the new row has no name: refused
        { "cmdEdit", { "BeforeCancelClicked", "AfterCancelClicked" } },
    };
    // Ok dismisses the error shown when the nameless new row is refused.
    dialogs.pressButton(Answer::Ok);
    for (const auto& [button, expected] : clicks) {
        SCOPED_TRACE(button);
        events.clear();
        click(button);
        EXPECT_EQ(events, expected);
    }
    EXPECT_EQ(navigator->RecordStatus(), int(zorRecordStatus::none));
    // The edit and the refused add were both cancelled and nothing was deleted, so the table keeps
    // its four names.
    EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Pear", "Cherry", "Banana" }));
}

TEST_F(EditCycle, TheBarShowsBrowsingAddingAndEditing)
{
    auto* box = bindNameBox();
    auto* exempt = new QLineEdit;
    // Leading spaces are skipped before the check for e, so this box keeps its state in every
    // state below.
    exempt->setProperty("Tag", QStringLiteral("  extra"));
    navigator->addContainedControl(exempt);
    openTable();
    // Deletes are off for the whole test, so deleteOn is false in each state.
    navigator->setAllowDelete(false);

    struct State
    {
        const char* name;
        std::function<void()> enter;
        QString add, edit;
        // barOn covers find, print, close, the two lists and the two boxes; containedOn is the
        // bound box, which is enabled only while adding or editing.
        bool addOn, editOn, deleteOn, barOn, containedOn;
    };
    const QList<State> states {
        { "browsing", [] {}, "&Add", "&Edit", true, true, false, true, false },
        { "adding", [this] { navigator->Save(); }, "&Save", "&Cancel", true, true, false, false,
            true },
        { "back to browsing", [this] { navigator->Cancel(); }, "&Add", "&Edit", true, true, false,
            true, false },
        { "editing", [this] { navigator->Edit(); }, "&Save", "&Cancel", true, true, false, false,
            true },
        // Cancel and Save stay clickable whatever the flag of their browsing twin says.
        { "adding while edits are not allowed",
            [this] {
                navigator->Cancel();
                // Disallowing edits while browsing, then adding, shows that cmdEdit stays on while
                // it reads Cancel.
                navigator->setAllowEdit(false);
                navigator->Save();
            },
            "&Save", "&Cancel", true, true, false, false, true },
        { "browsing, edits not allowed", [this] { navigator->Cancel(); }, "&Add", "&Edit", true,
            false, false, true, false },
        { "editing while adds are not allowed",
            [this] {
                // In the same way, disallowing adds leaves cmdAdd on while editing, since it reads
                // Save.
                navigator->setAllowAddNew(false);
                navigator->Edit();
            },
            "&Save", "&Cancel", true, false, false, false, true },
        { "browsing, adds not allowed", [this] { navigator->Cancel(); }, "&Add", "&Edit", false,
            false, false, true, false },
    };
    for (const State& s : states) {
        SCOPED_TRACE(s.name);
        s.enter();
        EXPECT_EQ(caption("cmdAdd"), s.add);
        EXPECT_EQ(caption("cmdEdit"), s.edit);
        EXPECT_EQ(enabled("cmdAdd"), s.addOn);
        EXPECT_EQ(enabled("cmdEdit"), s.editOn);
        EXPECT_EQ(enabled("cmdDelete"), s.deleteOn);
        for (const char* name : { "cmdFind", "cmdPrint", "cmdClose" })
            EXPECT_EQ(enabled(name), s.barOn) << name;
        EXPECT_EQ(navigator->fieldList()->isEnabled(), s.barOn);
        EXPECT_EQ(navigator->comparatorList()->isEnabled(), s.barOn);
        EXPECT_EQ(navigator->findBox()->Enabled(), s.barOn);
        EXPECT_EQ(navigator->positionBox()->Enabled(), s.barOn);
        // While browsing, the move buttons depend on where the record stands, so they are checked
        // only while the bar is locked.
        if (!s.barOn) {
            for (const char* name : { "cmdTop", "cmdPrevious", "cmdNext", "cmdBottom" })
                EXPECT_FALSE(enabled(name)) << name;
        }
        EXPECT_EQ(box->isEnabled(), s.containedOn);
        EXPECT_TRUE(exempt->isEnabled()) << "a Tag beginning with e keeps its state";
    }
}

TEST_F(EditCycle, AddEditSaveAndDeleteChangeTheTable)
{
    auto* box = bindNameBox();
    openTable();
    // Opening the table shows the first record through the binding.
    EXPECT_EQ(box->text(), "Apple");

    // Save while browsing starts a new record, and the second Save below stores it at the end.
    navigator->Save();
    EXPECT_EQ(box->text(), "") << "the new record shows empty";
    QTest::keyClicks(box, "Quince");
    navigator->Save();
    EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Pear", "Cherry", "Banana", "Quince" }));

    navigator->MoveFirst();
    navigator->Edit();
    box->setText(QStringLiteral("Apricot"));
    navigator->Save();
    EXPECT_EQ(namesInTable(), QStringList({ "Apricot", "Pear", "Cherry", "Banana", "Quince" }));

    // Yes confirms the delete question, so Pear, the second row, goes.
    dialogs.pressButton(Answer::Yes);
    navigator->MoveNext();
    navigator->Delete();
    EXPECT_EQ(namesInTable(), QStringList({ "Apricot", "Cherry", "Banana", "Quince" }));
    EXPECT_EQ(box->text(), "Apricot") << "the record before the deleted one is current";
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Are You Sure You Want To Delete The Current Record");
    EXPECT_EQ(dialogs.shown()[0].buttons, dlg::Buttons::YesNo);
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::None);
}

TEST_F(EditCycle, DeleteAnsweredNoKeepsTheRecordAndStillRaisesAfter)
{
    openTable();
    // No refuses the delete, yet AfterDeleteClicked is still raised.
    dialogs.pressButton(Answer::No);
    navigator->Delete();
    EXPECT_EQ(events, QStringList({ "BeforeDeleteClicked", "AfterDeleteClicked" }));
    EXPECT_EQ(namesInTable().size(), 4);
}

TEST_F(EditCycle, DeletingTheFirstRecordLeavesTheNewFirstCurrent)
{
    openTable();
    dialogs.pressButton(Answer::Yes);
    navigator->Delete();
    EXPECT_EQ(currentName(), "Pear");
    // AbsolutePosition counts from 1, so Pear, now first, stands at 1.
    EXPECT_EQ(recordset().AbsolutePosition(), 1);
}

// Deleting the only record must still send the batch, or the row stays in the table.
TEST_F(EditCycle, DeletingTheOnlyRecordEmptiesTheTableWithoutError)
{
    // makeTable builds the table from these names; a single row tests deleting the last record
    // left.
    makeTable({ "Solo" });
    openTable();
    dialogs.pressButton(Answer::Yes);
    navigator->Delete();
    EXPECT_EQ(events, QStringList({ "BeforeDeleteClicked", "AfterDeleteClicked" }));
    // Both EOF and BOF hold at once, so no record is left.
    EXPECT_TRUE(recordset().EOF());
    EXPECT_TRUE(recordset().BOF());
    // Only the confirmation dialog appears, with no error from sending the batch.
    EXPECT_EQ(dialogs.shown().size(), 1) << "only the question, no error";
    EXPECT_TRUE(namesInTable().isEmpty());
}

// A failed save keeps the record pending: the status, captions, locked bar and
// unlocked fields stay, no After event comes, and the user can correct or cancel.
TEST_F(EditCycle, AFailedSaveIsShownAndKeepsTheChangePending)
{
    struct Case
    {
        const char* name;
        std::function<void(ZorvantDataObject&)> start;
        QString badName; // NOT NULL or unique key refuses it
        zorRecordStatus status;
    };
    const QList<Case> cases {
        { "new record without a name", &ZorvantDataObject::Save, QString(),
            zorRecordStatus::adding },
        { "new record with a name taken", &ZorvantDataObject::Save, "Pear",
            zorRecordStatus::adding },
        { "edited record with a name taken", &ZorvantDataObject::Edit, "Cherry",
            zorRecordStatus::Editing },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeTable({ "Apple", "Pear", "Cherry", "Banana" });
        navigator = new ZorvantDataObject(&form);
        navigator->setAmbient(ambient);
        record(navigator);
        auto* box = bindNameBox();
        openTable();
        c.start(*navigator);
        box->setText(c.badName);
        events.clear();
        // Events and dialogs from opening and starting are dropped, so only what the failed save
        // shows is checked.
        dialogs.clear();
        dialogs.pressButton(Answer::Ok);
        navigator->Save();

        EXPECT_EQ(events, QStringList({ "BeforeSaveClicked" }));
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
        EXPECT_FALSE(dialogs.shown()[0].prompt.isEmpty());
        EXPECT_EQ(navigator->RecordStatus(), int(c.status));
        EXPECT_EQ(caption("cmdAdd"), "&Save");
        EXPECT_EQ(caption("cmdEdit"), "&Cancel");
        // Moves stay locked while the change is pending.
        EXPECT_FALSE(enabled("cmdNext"));
        EXPECT_TRUE(box->isEnabled());
        // The failed change never reached the table.
        EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Pear", "Cherry", "Banana" }));

        // Corrected, the same record saves.
        box->setText(QStringLiteral("Mango"));
        navigator->Save();
        EXPECT_EQ(navigator->RecordStatus(), int(zorRecordStatus::none));
        EXPECT_TRUE(namesInTable().contains("Mango"));
        // An add leaves five rows and an edit keeps four, with Mango in place of Apple.
        EXPECT_EQ(namesInTable().size(), c.status == zorRecordStatus::adding ? 5 : 4);
        delete navigator;
    }
}

TEST_F(EditCycle, CancelAfterAFailedSaveDropsTheChange)
{
    const QList<std::function<void(ZorvantDataObject&)>> starts { &ZorvantDataObject::Save,
        &ZorvantDataObject::Edit };
    for (const auto& start : starts) {
        makeTable({ "Apple", "Pear", "Cherry", "Banana" });
        navigator = new ZorvantDataObject(&form);
        navigator->setAmbient(ambient);
        auto* box = bindNameBox();
        openTable();
        // The navigator stands on Banana, the last of four, before the add or edit starts.
        navigator->MoveLast();
        start(*navigator);
        // Pear is already taken, so the Save fails, and Ok dismisses its error.
        box->setText(QStringLiteral("Pear"));
        dialogs.pressButton(Answer::Ok);
        navigator->Save();
        // Cancel after the failure drops the change and puts Banana back in the bound box.
        navigator->Cancel();
        EXPECT_EQ(navigator->RecordStatus(), int(zorRecordStatus::none));
        EXPECT_EQ(currentName(), "Banana");
        EXPECT_EQ(box->text(), "Banana");
        EXPECT_EQ(recordset().RecordCount(), 4);
        // Nothing is left pending for the next batch.
        dialogs.pressButton(Answer::No);
        // Answering No keeps the row, but Delete still sends a batch, which would write anything
        // left pending.
        navigator->Delete();
        EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Pear", "Cherry", "Banana" }));
        // The two dialogs are the failed save's error and the delete question; a third would be an
        // error from a leftover change.
        EXPECT_EQ(dialogs.shown().size(), 2) << "no error on the later batch";
        dialogs.clear();
        delete navigator;
    }
}

TEST_F(EditCycle, CancelWithTheRecordsetAtAnEndStillEndsThePendingChange)
{
    auto* box = bindNameBox();
    openTable();
    navigator->Edit();
    // The host moves the shared recordset off its end while the record is edited.
    recordset().MoveLast();
    recordset().MoveNext();
    ASSERT_TRUE(recordset().EOF());
    cancelToBrowsing();
    EXPECT_TRUE(enabled("cmdFind"));
    // The bound box is locked again, as in plain browsing.
    EXPECT_FALSE(box->isEnabled());
}

// A move while adding saves the new row into the pending batch; Cancel takes it out
// again wherever it stands, so that no later batch writes it.
TEST_F(EditCycle, CancelTakesOutANewRowThatAMoveSavedIntoTheBatch)
{
    const auto named = [this](const std::function<void()>& move) {
        // Each named case starts an add, names the new row Quince through the recordset and then
        // moves, which saves the new row into the pending batch.
        return [this, move] {
            navigator->Save();
            recordset().Fields(QStringLiteral("Name")).setValue(QStringLiteral("Quince"));
            move();
        };
    };
    const QList<std::pair<const char*, std::function<void()>>> cases {
        { "the host moves", named([this] { recordset().MoveFirst(); }) },
        { "MoveFirst", named([this] { navigator->MoveFirst(); }) },
        { "Find", named([this] { navigator->Find("Name", "=", "Pear"); }) },
        { "the position box loses the focus",
            [this] {
                QLineEdit* box = navigator->positionBox()->textBox();
                box->setFocus();
                ASSERT_TRUE(box->hasFocus());
                navigator->Save(); // disabling the box takes the focus from it
                ASSERT_FALSE(box->hasFocus());
            } },
    };
    for (const auto& [name, addAndMove] : cases) {
        SCOPED_TRACE(name);
        makeTable({ "Apple", "Pear", "Cherry", "Banana" });
        navigator = new ZorvantDataObject(&form);
        navigator->setAmbient(ambient);
        openTable();
        // The form must be active for the position box to take and lose keyboard focus.
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        addAndMove();
        // EditNone shows that the move has already saved the new row into the batch.
        ASSERT_EQ(recordset().EditMode(), rec::EditNone) << "the move saved the new row";
        navigator->Cancel();
        EXPECT_EQ(navigator->RecordStatus(), int(zorRecordStatus::none));
        EXPECT_EQ(recordset().RecordCount(), 4);
        // UpdateBatch writes whatever is still pending; it must not throw, and Quince must not
        // reach the table.
        EXPECT_NO_THROW(recordset().UpdateBatch(rec::AffectAll));
        EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Pear", "Cherry", "Banana" }));
        EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.shown()[0].prompt.toStdString();
        delete navigator;
    }
}

// The host let go of the recordset while a record was added or edited: Cancel still
// ends the pending state, so that the bar is not left in it.
TEST_F(EditCycle, CancelWithoutARecordsetReturnsToBrowsing)
{
    using Z = ZorvantDataObject;
    for (const auto& start :
        { std::function<void(Z&)>(&Z::Save), std::function<void(Z&)>(&Z::Edit) }) {
        navigator = new ZorvantDataObject(&form);
        navigator->setAmbient(ambient);
        record(navigator);
        openTable();
        start(*navigator);
        ASSERT_NE(navigator->RecordStatus(), int(zorRecordStatus::none));
        // The recordset is dropped while the record is being added or edited.
        navigator->setRecordset(nullptr);
        cancelToBrowsing();
        // With no recordset, these buttons stay off after the return to browsing.
        for (const char* name : { "cmdAdd", "cmdEdit", "cmdDelete", "cmdFind" })
            EXPECT_FALSE(enabled(name)) << name << " without a recordset";
        events.clear();
        navigator->Cancel(); // browsing again: a Cancel starts an edit
        EXPECT_EQ(events, QStringList({ "BeforeEditClicked", "AfterEditClicked" }));
        delete navigator;
    }
}

TEST_F(EditCycle, EditAtAnEndShowsItsMessageAndRaisesAfter)
{
    // The table is empty, so Edit finds no current record.
    makeTable({});
    openTable();
    dialogs.pressButton(Answer::Ok);
    navigator->Edit();
    EXPECT_EQ(events, QStringList({ "BeforeEditClicked", "AfterEditClicked" }));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].prompt, "Sorry, No Current Record awailable for Editing");
    EXPECT_EQ(dialogs.shown()[0].icon, Icon::Critical);
    // After the message, the status stays at browsing.
    EXPECT_EQ(navigator->RecordStatus(), int(zorRecordStatus::none));
}

// Without a recordset every action raises its Before and After events and nothing else.
TEST_F(EditCycle, WithoutARecordsetOnlyTheEventsAreRaised)
{
    openTable();
    navigator->setRecordset(nullptr);
    using Z = ZorvantDataObject;
    // Save, Edit and Cancel raise their browsing roles' events, add and edit, yet the status stays
    // none with no recordset.
    const QList<std::pair<std::function<void(Z&)>, QStringList>> cases {
        { &Z::Save, { "BeforeAddClicked", "AfterAddClicked" } },
        { &Z::Edit, { "BeforeEditClicked", "AfterEditClicked" } },
        { &Z::Cancel, { "BeforeEditClicked", "AfterEditClicked" } },
        { &Z::Delete, { "BeforeDeleteClicked", "AfterDeleteClicked" } },
        { &Z::MoveNext, { "BeforeNextClicked", "AfterNextClicked" } },
        { &Z::MoveLast, { "BeforeBottomClicked", "AfterBottomClicked" } },
    };
    for (const auto& [method, expected] : cases) {
        events.clear();
        method(*navigator);
        EXPECT_EQ(events, expected);
        EXPECT_EQ(navigator->RecordStatus(), int(zorRecordStatus::none));
    }
    // No dialog appears either, not even Delete's question.
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(EditCycle, AllowFlagsSetTheButtonsAtOnceButLeaveTheMethods)
{
    openTable();
    // The flag turns cmdEdit off at once, but the Edit method still enters editing.
    navigator->setAllowEdit(false);
    EXPECT_FALSE(enabled("cmdEdit"));
    navigator->Edit();
    EXPECT_EQ(navigator->RecordStatus(), int(zorRecordStatus::Editing));
    navigator->Cancel();
    EXPECT_FALSE(enabled("cmdEdit")) << "browsing again follows the flag";
    navigator->setAllowAddNew(false);
    navigator->setAllowDelete(false);
    EXPECT_FALSE(enabled("cmdAdd"));
    EXPECT_FALSE(enabled("cmdDelete"));
    navigator->setAllowAddNew(true);
    EXPECT_TRUE(enabled("cmdAdd"));
}

TEST_F(EditCycle, ContainedControlsFollowTheNavigatorByTheirTag)
{
    // A tag whose first non-space character is e or E keeps its control out of the navigator's
    // locking; a missing tag and an empty tag both follow.
    const QList<std::pair<QVariant, bool>> tags {
        { QVariant(), true },
        { QString(), true },
        { QStringLiteral("Edit me"), false },
        { QStringLiteral("   each"), false },
        { QStringLiteral("Keep"), true },
        { QStringLiteral(" x e"), true },
    };
    QList<QLineEdit*> boxes;
    for (const auto& [tag, follows] : tags) {
        auto* box = new QLineEdit;
        if (tag.isValid())
            box->setProperty("Tag", tag);
        navigator->addContainedControl(box);
        boxes.append(box);
    }
    // Followers are disabled, while exempt boxes keep their state.
    navigator->EnableContainedControls(false);
    for (qsizetype i = 0; i < tags.size(); ++i)
        EXPECT_EQ(boxes[i]->isEnabled(), !tags[i].second) << i;
    navigator->EnableContainedControls(true);
    for (qsizetype i = 0; i < tags.size(); ++i)
        ASSERT_TRUE(boxes[i]->isEnabled()) << i;
    // Enabling the navigator has the same effect as EnableContainedControls(false): its followers
    // are disabled.
    navigator->setEnabled(true); // enabling the navigator locks its followers
    for (qsizetype i = 0; i < tags.size(); ++i)
        EXPECT_EQ(boxes[i]->isEnabled(), !tags[i].second) << i;
    navigator->setEnabled(false); // disabling it unlocks them
    for (qsizetype i = 0; i < tags.size(); ++i)
        EXPECT_TRUE(boxes[i]->isEnabledTo(navigator)) << i;

    // Once the panel is in design mode, EnableContainedControls leaves the contained controls as
    // they are.
    ambient->setUserMode(false);
    navigator->EnableContainedControls(false);
    EXPECT_TRUE(boxes[0]->isEnabledTo(navigator)) << "nothing changes while designing";
}
