/*
 * Checks the signals a recordset emits around moves, field and record edits and changes to the
 * whole recordset: their order, their reason numbers, and that a listener can cancel through the
 * status it is handed. NotificationLog turns each signal into one line and sets StatusCancel on
 * one chosen "will" line. Each test clears the log, runs one action and compares the lines it
 * takes. A cancelled action must throw and leave position, count, edit mode and stored rows as
 * they were. Two tests use their own listeners, for the view signals and for the move that Open
 * makes.
 */
#include "LibraryRecordset.h"
#include "recordset/Error.h"

using namespace rec;

namespace {

// Writes every notification of a recordset as one short line, in arrival order.
// A "will" notification whose name is in cancelling is refused.
class NotificationLog
{
public:
    // Every connection has rs as its only context, so it lasts as long as rs does, and the log
    // must stay alive while rs can still emit.
    explicit NotificationLog(Recordset& rs)
    {
        QObject::connect(&rs, &Recordset::willMove, [this](int reason, int& status) {
            will(QStringLiteral("willMove %1").arg(reason), status);
        });
        QObject::connect(&rs, &Recordset::moveComplete, [this](int reason, int status) {
            complete(QStringLiteral("moveComplete %1").arg(reason), status);
        });
        QObject::connect(
            &rs, &Recordset::willChangeField, [this](const QList<int>& fields, int& status) {
                // Only the first field index is logged, and an empty list gives 0.
                will(QStringLiteral("willChangeField %1").arg(fields.value(0)), status);
            });
        QObject::connect(
            &rs, &Recordset::fieldChangeComplete, [this](const QList<int>& fields, int status) {
                complete(QStringLiteral("fieldChangeComplete %1").arg(fields.value(0)), status);
            });
        QObject::connect(
            &rs, &Recordset::willChangeRecord, [this](int reason, int count, int& status) {
                will(QStringLiteral("willChangeRecord %1 %2").arg(reason).arg(count), status);
            });
        QObject::connect(
            &rs, &Recordset::recordChangeComplete, [this](int reason, int count, int status) {
                complete(
                    QStringLiteral("recordChangeComplete %1 %2").arg(reason).arg(count), status);
            });
        QObject::connect(&rs, &Recordset::willChangeRecordset, [this](int reason, int& status) {
            will(QStringLiteral("willChangeRecordset %1").arg(reason), status);
        });
        QObject::connect(&rs, &Recordset::recordsetChangeComplete, [this](int reason, int status) {
            complete(QStringLiteral("recordsetChangeComplete %1").arg(reason), status);
        });
        // These two signals are logged as they arrive: their status is not read, so they never
        // show "failed" and cannot be cancelled.
        QObject::connect(&rs, &Recordset::endOfRecordset,
            [this](bool&, int&) { lines.append(QStringLiteral("endOfRecordset")); });
        QObject::connect(&rs, &Recordset::fetchComplete,
            [this](int) { lines.append(QStringLiteral("fetchComplete")); });
    }

    // Returns the lines and leaves the list empty for the next action.
    QStringList take() { return std::exchange(lines, {}); }

    QStringList lines;
    // The exact line to refuse, such as "willMove 13"; while it is empty nothing is refused, since
    // no logged line is empty.
    QString cancelling;

private:
    // The line is logged before any cancel, so a refused notification still shows in the log.
    void will(const QString& line, int& status)
    {
        lines.append(line);
        if (line == cancelling)
            status = StatusCancel;
    }
    void complete(const QString& line, int status)
    {
        // Any status other than StatusOK is marked " failed", as after a refused Update.
        lines.append(status == StatusOK ? line : line + QStringLiteral(" failed"));
    }
};

} // namespace

using NotificationTest = LibraryRecordset;

TEST_F(NotificationTest, EachOperationTellsItsReasonBeforeAndAfter)
{
    open(LockOptimistic);
    NotificationLog log(*recordset_);
    struct Case
    {
        const char* what;
        std::function<void()> action;
        QStringList expected;
    };
    const int name = recordset_->fieldIndex(QStringLiteral("software name"));
    // The cases run in order on one recordset, and each starts where the previous one left off.
    // MoveLast followed by MoveNext goes past the end, so endOfRecordset comes between the two
    // move lines. The first setValue opens an edit and so also reports a record change; the second
    // joins the same edit and reports only the field.
    const QList<Case> cases {
        { "MoveNext", [&] { recordset_->MoveNext(); }, { "willMove 13", "moveComplete 13" } },
        { "MovePrevious", [&] { recordset_->MovePrevious(); },
            { "willMove 14", "moveComplete 14" } },
        { "MoveLast", [&] { recordset_->MoveLast(); }, { "willMove 15", "moveComplete 15" } },
        { "MoveNext past the end", [&] { recordset_->MoveNext(); },
            { "willMove 13", "endOfRecordset", "moveComplete 13" } },
        { "MoveFirst", [&] { recordset_->MoveFirst(); }, { "willMove 12", "moveComplete 12" } },
        { "AbsolutePosition", [&] { recordset_->setAbsolutePosition(3); },
            { "willMove 10", "moveComplete 10" } },
        { "Find", [&] { recordset_->Find(QStringLiteral("[software name] LIKE '*t*'"), 1); },
            { "willMove 10", "moveComplete 10" } },
        { "set a field", [&] { recordset_->Fields(name).setValue(QStringLiteral("x")); },
            { "willChangeField 2", "willChangeRecord 11 1", "recordChangeComplete 11 1",
                "fieldChangeComplete 2" } },
        { "set another field", [&] { recordset_->Fields(name).setValue(QStringLiteral("y")); },
            { "willChangeField 2", "fieldChangeComplete 2" } },
        { "Update", [&] { recordset_->Update(); },
            { "willChangeRecord 3 1", "recordChangeComplete 3 1" } },
        { "AddNew", [&] { recordset_->AddNew(); },
            { "willMove 1", "willChangeRecord 1 1", "recordChangeComplete 1 1",
                "moveComplete 1" } },
        { "CancelUpdate of a new row", [&] { recordset_->CancelUpdate(); },
            { "willChangeRecord 5 1", "recordChangeComplete 5 1" } },
        { "CancelUpdate of an edit",
            [&] {
                recordset_->Fields(name).setValue(QStringLiteral("z"));
                // Drops the lines from setValue so that only CancelUpdate's lines are compared.
                log.lines.clear();
                recordset_->CancelUpdate();
            },
            { "willChangeRecord 4 1", "recordChangeComplete 4 1" } },
        { "Delete", [&] { recordset_->Delete(); },
            { "willChangeRecord 2 1", "recordChangeComplete 2 1" } },
        { "Requery", [&] { recordset_->Requery(); },
            { "willChangeRecordset 7", "fetchComplete", "recordsetChangeComplete 7" } },
        { "Filter", [&] { recordset_->setFilter(QStringLiteral("cdtitleid = 1")); },
            { "willMove 10", "moveComplete 10" } },
        { "Close", [&] { recordset_->Close(); },
            { "willChangeRecordset 9", "recordsetChangeComplete 9" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.lines.clear();
        c.action();
        EXPECT_EQ(log.take(), c.expected);
    }
}

TEST_F(NotificationTest, MovingWithAPendingEditSavesItFirst)
{
    open(LockOptimistic);
    NotificationLog log(*recordset_);
    // This starts an edit on row 1, and MoveNext must save it, with its record notifications,
    // before it announces the move.
    recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("C:\\"));
    log.lines.clear();
    recordset_->MoveNext();
    EXPECT_EQ(log.take(),
        (QStringList { "willChangeRecord 3 1", "recordChangeComplete 3 1", "willMove 13",
            "moveComplete 13" }));
}

TEST_F(NotificationTest, AListenerCanRefuseAChange)
{
    open(LockOptimistic);
    NotificationLog log(*recordset_);
    struct Case
    {
        const char* refused;
        std::function<void()> action;
    };
    const QList<Case> cases {
        { "willMove 13", [&] { recordset_->MoveNext(); } },
        { "willMove 10", [&] { recordset_->setFilter(QStringLiteral("cdtitleid = 2")); } },
        { "willChangeField 3", [&] { recordset_->Fields(3).setValue(QStringLiteral("C:\\")); } },
        { "willChangeRecord 2 1", [&] { recordset_->Delete(); } },
        { "willMove 1", [&] { recordset_->AddNew(); } },
        { "willChangeRecordset 9", [&] { recordset_->Close(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refused);
        // Each case refuses only the line its own action sends first.
        log.cancelling = QString::fromUtf8(c.refused);
        try {
            c.action();
            ADD_FAILURE() << "not refused";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), 3712);
            EXPECT_EQ(
                error.description(), QStringLiteral("Operation has been cancelled by the user."));
        }
        // Nothing changed.
        EXPECT_EQ(recordset_->State(), StateOpen);
        // The refused move, filter, field change, AddNew and Close all leave the recordset on row
        // 1 with eight rows, no edit and row 1's Path still D:\.
        EXPECT_EQ(recordset_->AbsolutePosition(), 1);
        EXPECT_EQ(recordset_->RecordCount(), 8);
        EXPECT_EQ(recordset_->EditMode(), EditNone);
        EXPECT_EQ(recordset_->Fields(3).Value().toString(), QStringLiteral("D:\\"));
    }
    // The refused Delete did not reach the file.
    EXPECT_EQ(storedRows().size(), 8);
}

TEST_F(NotificationTest, UpdateRefusedKeepsTheEditPending)
{
    open(LockOptimistic);
    NotificationLog log(*recordset_);
    recordset_->Fields(3).setValue(QStringLiteral("C:\\"));
    // Only the Update's record change is refused; the edit opened by setValue above stands.
    log.cancelling = QStringLiteral("willChangeRecord 3 1");
    log.lines.clear();
    EXPECT_THROW(recordset_->Update(), Error);
    // The complete notification still arrives, carrying the failed status.
    EXPECT_EQ(
        log.take(), (QStringList { "willChangeRecord 3 1", "recordChangeComplete 3 1 failed" }));
    EXPECT_EQ(recordset_->EditMode(), EditInProgress);
    EXPECT_EQ(storedRows().first(), QStringLiteral("Setup|D:\\"));
    log.cancelling.clear();
    recordset_->Update();
    EXPECT_EQ(storedRows().first(), QStringLiteral("Setup|C:\\"));
}

TEST_F(NotificationTest, ViewSignalsFollowTheVisibleRows)
{
    open(LockOptimistic);
    QStringList seen;
    QObject::connect(
        recordset_.get(), &Recordset::rowsReset, [&] { seen.append(QStringLiteral("reset")); });
    QObject::connect(recordset_.get(), &Recordset::rowChanged,
        [&](long row) { seen.append(QStringLiteral("changed %1").arg(row)); });
    QObject::connect(recordset_.get(), &Recordset::rowInserted,
        [&](long row) { seen.append(QStringLiteral("inserted %1").arg(row)); });
    QObject::connect(recordset_.get(), &Recordset::rowRemoved,
        [&](long row) { seen.append(QStringLiteral("removed %1").arg(row)); });
    // View signals number rows from 0, so position 2 is view row 1. setValue and then Update each
    // report "changed 1", Delete reports "removed 1", AddNew appends after the seven rows left
    // ("inserted 7"), CancelUpdate removes that row again, and sorting resets the whole view.
    recordset_->setAbsolutePosition(2);
    recordset_->Fields(3).setValue(QStringLiteral("C:\\"));
    recordset_->Update();
    recordset_->Delete();
    recordset_->AddNew();
    recordset_->CancelUpdate();
    recordset_->setSort(QStringLiteral("Path"));
    EXPECT_EQ(seen,
        (QStringList {
            "changed 1", "changed 1", "removed 1", "inserted 7", "removed 7", "reset" }));
}

TEST_F(NotificationTest, OpenEndsOnTheFirstRowWithAMoveNoListenerCanRefuse)
{
    struct Case
    {
        const char* what;
        QList<fixture::SoftwareRow> rows;
        QStringList expected;
        long position;
    };
    // With rows, Open fetches and then moves to row 1; with no rows it only fetches and the
    // position is PosUnknown.
    const QList<Case> cases {
        { "rows", sampleRows(), { "fetchComplete", "willMove 10", "moveComplete 10" }, 1 },
        { "no rows", {}, { "fetchComplete" }, PosUnknown },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        makeLibrary(c.rows);
        NotificationLog log(*recordset_);
        int offered = 0;
        // Connected after the log, so the log records the line before this listener tries to
        // cancel; Open still completes the move.
        QObject::connect(recordset_.get(), &Recordset::willMove, [&](int, int& status) {
            offered = status;
            status = StatusCancel;
        });
        long positionAtMove = 0;
        // The position is read inside moveComplete, so it shows that the cursor is already on row
        // 1 by then.
        QObject::connect(recordset_.get(), &Recordset::moveComplete,
            [&](int, int) { positionAtMove = recordset_->AbsolutePosition(); });
        open();
        EXPECT_EQ(log.take(), c.expected);
        // With no rows willMove never fires and offered stays 0; otherwise Open offers
        // StatusCantDeny.
        EXPECT_EQ(offered, c.rows.isEmpty() ? 0 : int(StatusCantDeny));
        EXPECT_EQ(positionAtMove, c.rows.isEmpty() ? 0 : 1);
        EXPECT_EQ(recordset_->AbsolutePosition(), c.position);
    }
}
