/*
 * Exercises the recordset cursor over the fixture's library table. The tests cover how opening
 * reads rows and maps declared column types to field type codes and sizes, how the move methods
 * walk between BOF and EOF, and how absolute positions and bookmarks address rows. Every test
 * works on the fixture's shared recordset_ and connection_, usually opening through its open()
 * helper, and checks state through AbsolutePosition, BOF, EOF and currentName(). Refusals are
 * observed as Error numbers through errorNumberOf, so one test can check several failing calls in
 * a row. The last tests check when cursor settings may change and how arguments to Open override
 * choices made while closed.
 */
#include "LibraryRecordset.h"
#include "recordset/Error.h"

using namespace rec;

namespace {

// Runs the action and returns the number of the Error it throws, or 0 when it returns normally.
// Other exception types are not caught and fail the test. Because success gives 0, a single
// comparison can expect either an error or success, as the cursor-settings test does with its
// conditional 3251.
long errorNumberOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Error& error) {
        return error.number();
    }
    return 0;
}

} // namespace

using CursorTest = LibraryRecordset;

// Eight sample rows and four columns are expected. Fields takes either a position or a name, and
// names match regardless of case, so "CDTITLEID" finds the cdtitleid column.
TEST_F(CursorTest, OpenReadsEveryRowWithFieldTypesFromTheDeclaredColumns)
{
    open();
    EXPECT_EQ(recordset_->State(), StateOpen);
    EXPECT_EQ(recordset_->RecordCount(), 8);
    ASSERT_EQ(recordset_->FieldCount(), 4);
    EXPECT_EQ(recordset_->Fields(0).Name(), QStringLiteral("ID"));
    EXPECT_EQ(recordset_->Fields(0).Type(), TypeInteger);
    EXPECT_EQ(recordset_->Fields(QStringLiteral("CDTITLEID")).Type(), TypeInteger);
    EXPECT_EQ(recordset_->Fields(QStringLiteral("software name")).Type(), TypeVarWChar);
    EXPECT_EQ(recordset_->Fields(QStringLiteral("software name")).DefinedSize(), 255);
    // A freshly opened recordset stands on its first row, whose name is "Setup".
    EXPECT_EQ(recordset_->AbsolutePosition(), 1);
    EXPECT_EQ(currentName(), QStringLiteral("Setup"));
    EXPECT_EQ(
        recordset_->Fields(QStringLiteral("Path")).Value().toString(), QStringLiteral("D:\\"));
    EXPECT_EQ(recordset_->Fields(0).Value().toLongLong(), 1);
}

TEST_F(CursorTest, TableNameAsSourceReadsTheWholeTable)
{
    // A bare table name as the source reads every row, as the full query in open() does.
    open(LockOptimistic, QStringLiteral("Softwares"));
    EXPECT_EQ(recordset_->RecordCount(), 8);
}

TEST_F(CursorTest, DeclaredTypesMapToFieldTypeCodes)
{
    // The declared types line up column for column with the expected list below. Several spellings
    // fold to one code: REAL and DOUBLE give double, CURRENCY and MONEY give currency, and YESNO,
    // BOOLEAN and BIT give boolean. VARCHAR keeps its width of 40, while TEXT without a width gets
    // 255.
    connection_->Execute(QStringLiteral(
        "CREATE TABLE Kinds (a COUNTER, b VARCHAR(40), c REAL, d CURRENCY, e DATETIME, f YESNO, "
        "g DOUBLE, h MONEY, i BOOLEAN, j BIT, k TEXT, l DATE, m MEMO, n BLOB)"));
    // The yes/no cells are written as 1 and 0 and must read back as true and false. The date text
    // must read back as a QDateTime.
    connection_->Execute(
        QStringLiteral("INSERT INTO Kinds VALUES (1, 'x', 1.5, 2.25, "
                       "'2024-03-01 10:20:30', 1, 3.5, 4, 0, 1, 't', '2024-03-01', "
                       "'memo', x'00')"));
    recordset_->Open(QStringLiteral("select * from Kinds"), connection_.get());
    // Each pair holds the type code and DefinedSize expected for columns a through n, in
    // declaration order.
    const QList<std::pair<int, long>> expected { { TypeInteger, 4 }, { TypeVarWChar, 40 },
        { TypeDouble, 8 }, { TypeCurrency, 8 }, { TypeDate, 8 }, { TypeBoolean, 2 },
        { TypeDouble, 8 }, { TypeCurrency, 8 }, { TypeBoolean, 2 }, { TypeBoolean, 2 },
        { TypeVarWChar, 255 }, { TypeDate, 8 }, { TypeLongVarWChar, 1073741823 },
        { TypeLongVarBinary, 1073741823 } };
    ASSERT_EQ(recordset_->FieldCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(recordset_->Fields(i).Type(), expected[i].first) << "column " << i;
        EXPECT_EQ(recordset_->Fields(i).DefinedSize(), expected[i].second) << "column " << i;
    }
    EXPECT_EQ(recordset_->Fields(QStringLiteral("e")).Value().toDateTime(),
        QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30)));
    EXPECT_EQ(recordset_->Fields(QStringLiteral("f")).Value(), QVariant(true));
    EXPECT_EQ(recordset_->Fields(QStringLiteral("i")).Value(), QVariant(false));
    EXPECT_DOUBLE_EQ(recordset_->Fields(QStringLiteral("d")).Value().toDouble(), 2.25);
}

TEST_F(CursorTest, ExpressionColumnsTakeTheKindOfTheirFirstValue)
{
    // The mixed-case keyword and the lowercase lookup of the alias "NEWID" check that neither is
    // matched by case. MAX yields 3, an integer, so the column is typed integer.
    recordset_->Open(
        QStringLiteral("sELECT MAX(CDTITLEID) AS NEWID FROM CDTITLES"), connection_.get());
    EXPECT_EQ(recordset_->Fields(QStringLiteral("newid")).Type(), TypeInteger);
    EXPECT_EQ(recordset_->Fields(QStringLiteral("newid")).Value().toLongLong(), 3);
}

// A NULL stays apart from an empty text, an empty blob and a zero, in every
// kind of column, whatever the engine stored in the cell.
TEST_F(CursorTest, NullCellsStayApartFromEmptyAndZeroCells)
{
    connection_->Execute(QStringLiteral("CREATE TABLE Cells (t TEXT, i INTEGER, r REAL)"));
    // Each case lists the SQL values inserted for one row and the value expected from each of its
    // three columns. An empty QVariant stands for NULL.
    const struct
    {
        const char* cells;
        QVariant text;
        QVariant integer;
        QVariant real;
    } cases[] = {
        { "NULL, NULL, NULL", {}, {}, {} },
        { "'', 0, 0.0", QString(""), 0LL, 0.0 },
        { "x'', '0', '0'", QString(""), 0LL, 0.0 },
        { "'Setup', 7, 2.5", QStringLiteral("Setup"), 7LL, 2.5 },
        { "12, '12', 12", QStringLiteral("12"), 12LL, 12.0 },
    };
    for (const auto& c : cases)
        connection_->Execute(QStringLiteral("INSERT INTO Cells VALUES (%1)").arg(c.cells));
    // Rows come back in insert order, so row n of the recordset answers case n.
    recordset_->Open(QStringLiteral("Cells"), connection_.get());
    ASSERT_EQ(recordset_->RecordCount(), long(std::size(cases)));
    for (long row = 0; row < recordset_->RecordCount(); ++row) {
        const auto& c = cases[row];
        SCOPED_TRACE(c.cells);
        for (const auto& [field, expected] :
            { std::pair { 0, c.text }, { 1, c.integer }, { 2, c.real } }) {
            // valueAt reads by zero-based row and field index, so no cursor movement is needed to
            // check every cell.
            const QVariant value = recordset_->valueAt(row, field);
            EXPECT_EQ(value.isNull(), expected.isNull()) << field;
            if (!expected.isNull()) {
                // Comparing as strings lets 12LL, 12.0 and the text "12" meet whichever QVariant
                // type the cell reads as.
                EXPECT_EQ(value.toString(), expected.toString()) << field;
            }
        }
    }
}

TEST_F(CursorTest, WalkingForwardEndsAtEofAndBackwardAtBof)
{
    open();
    // Counting starts at 1 because open() leaves the cursor on the first row.
    int seen = 1;
    while (true) {
        recordset_->MoveNext();
        if (recordset_->EOF())
            break;
        ++seen;
        EXPECT_EQ(recordset_->AbsolutePosition(), seen);
    }
    EXPECT_EQ(seen, 8);
    EXPECT_FALSE(recordset_->BOF());
    // Past the last row, the position reports PosEOF rather than a row number. From there, moving
    // on or reading a field is refused with NoCurrentRecord.
    EXPECT_EQ(recordset_->AbsolutePosition(), PosEOF);
    EXPECT_EQ(errorNumberOf([&] { recordset_->MoveNext(); }), Error::NoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { currentName(); }), Error::NoCurrentRecord);

    // MovePrevious from EOF lands on the last row, 8.
    recordset_->MovePrevious();
    EXPECT_EQ(recordset_->AbsolutePosition(), 8);
    recordset_->MoveFirst();
    // Stepping back from the first row reaches BOF without an error. Only a further step back is
    // refused.
    recordset_->MovePrevious();
    EXPECT_TRUE(recordset_->BOF());
    EXPECT_FALSE(recordset_->EOF());
    EXPECT_EQ(recordset_->AbsolutePosition(), PosBOF);
    EXPECT_EQ(errorNumberOf([&] { recordset_->MovePrevious(); }), Error::NoCurrentRecord);
    // MoveNext from BOF returns to row 1.
    recordset_->MoveNext();
    EXPECT_EQ(currentName(), QStringLiteral("Setup"));
}

TEST_F(CursorTest, EmptyRecordsetIsAtBothEndsAndRefusesEveryMove)
{
    makeLibrary({ { 1, QStringLiteral("Setup"), QStringLiteral("D:\\") } });
    // There are two ways to reach zero rows: deleting every row through the connection, or setting
    // a filter that no row meets.
    const QList<std::pair<const char*, std::function<void()>>> emptyViews {
        { "empty table", [&] { connection_->Execute(QStringLiteral("DELETE FROM Softwares")); } },
        { "filter without rows", [&] { recordset_->setFilter(QStringLiteral("cdtitleid = 99")); } },
    };
    const QList<std::pair<const char*, std::function<void()>>> moves {
        { "MoveFirst", [&] { recordset_->MoveFirst(); } },
        { "MoveLast", [&] { recordset_->MoveLast(); } },
        { "MoveNext", [&] { recordset_->MoveNext(); } },
        { "MovePrevious", [&] { recordset_->MovePrevious(); } },
        { "Bookmark", [&] { recordset_->getBookmark(); } },
    };
    for (const auto& [view, makeEmpty] : emptyViews) {
        SCOPED_TRACE(view);
        // The previous iteration left the recordset open, and opening it again would be refused
        // with NotAllowedOpen.
        if (recordset_->State() == StateOpen)
            recordset_->Close();
        open();
        makeEmpty();
        // When the deletion has not reached the rows already read, Requery reads them again. The
        // filter view is empty already and skips this step.
        if (recordset_->RecordCount() != 0)
            recordset_->Requery();
        ASSERT_EQ(recordset_->RecordCount(), 0);
        int moveNotifications = 0;
        // A refused move must not announce itself, so every moveComplete signal is counted and the
        // total must stay at 0.
        const auto counter = QObject::connect(
            recordset_.get(), &Recordset::moveComplete, [&](int, int) { ++moveNotifications; });
        for (const auto& [name, move] : moves) {
            SCOPED_TRACE(name);
            EXPECT_EQ(errorNumberOf(move), Error::NoCurrentRecord);
            EXPECT_TRUE(recordset_->BOF());
            EXPECT_TRUE(recordset_->EOF());
            // An empty recordset is at BOF and EOF at once, and reports PosUnknown instead of
            // PosBOF or PosEOF.
            EXPECT_EQ(recordset_->AbsolutePosition(), PosUnknown);
        }
        QObject::disconnect(counter);
        EXPECT_EQ(moveNotifications, 0);
    }
}

TEST_F(CursorTest, PositionAndMoveAcceptOnlyRowsThatExist)
{
    open();
    recordset_->setAbsolutePosition(5);
    EXPECT_EQ(currentName(), QStringLiteral("zip_it"));
    // Valid positions run from 1 to RecordCount, here 8. Both 0 and 9 are refused with
    // BadArgument, and the cursor stays on row 5.
    EXPECT_EQ(errorNumberOf([&] { recordset_->setAbsolutePosition(0); }), Error::BadArgument);
    EXPECT_EQ(errorNumberOf([&] { recordset_->setAbsolutePosition(9); }), Error::BadArgument);
    EXPECT_EQ(recordset_->AbsolutePosition(), 5);

    struct Case
    {
        long rows;
        QVariant start;
        long expected;
    };
    // Each case gives rows to move, a start, and the expected position. With BookmarkFirst and 1
    // row, the move starts at row 1 and ends on row 2. With BookmarkLast and -1, it goes from 8 to
    // 7. Overshooting either end stops at BOF or EOF instead of raising an error.
    const QList<Case> cases {
        { 2, QVariant(), 7 }, // from the current row (5)
        { -10, QVariant(), PosBOF }, // before the first row
        { 1, QVariant(int(BookmarkFirst)), 2 },
        { -1, QVariant(int(BookmarkLast)), 7 },
        { 10, QVariant(int(BookmarkFirst)), PosEOF },
    };
    for (const Case& c : cases) {
        // The position is reset before each case, so moves relative to the current row always
        // start at 5.
        recordset_->setAbsolutePosition(5);
        recordset_->Move(c.rows, c.start);
        EXPECT_EQ(recordset_->AbsolutePosition(), c.expected) << c.rows;
    }
}

TEST_F(CursorTest, BookmarkNamesTheSameRowAfterFilterAndSort)
{
    open();
    recordset_->setAbsolutePosition(4); // "setup" on E:\TOOLS
    const Bookmark mark = recordset_->getBookmark();
    // A row's bookmark is greater than BookmarkLast, so it cannot be taken for one of the special
    // start values.
    EXPECT_GT(mark, Bookmark(BookmarkLast));

    recordset_->setSort(QStringLiteral("[software name] DESC"));
    recordset_->MoveFirst();
    recordset_->setBookmark(mark);
    // Checking the path tells the lowercase "setup" on E:\TOOLS apart from "Setup", which sorts
    // next to it.
    EXPECT_EQ(
        recordset_->Fields(QStringLiteral("Path")).Value().toString(), QStringLiteral("E:\\TOOLS"));
    EXPECT_EQ(currentName(), QStringLiteral("setup"));

    recordset_->setFilter(QStringLiteral("cdtitleid = 2"));
    recordset_->setBookmark(mark);
    EXPECT_EQ(currentName(), QStringLiteral("setup"));

    // Once the filter hides the marked row, its bookmark is refused with BadArgument, just as a
    // bookmark no row carries is.
    recordset_->setFilter(QStringLiteral("cdtitleid = 1"));
    EXPECT_EQ(errorNumberOf([&] { recordset_->setBookmark(mark); }), Error::BadArgument);
    EXPECT_EQ(errorNumberOf([&] { recordset_->setBookmark(123456); }), Error::BadArgument);
}

TEST_F(CursorTest, ClosedObjectsRefuseWork)
{
    // A recordset that was never opened refuses even RecordCount.
    EXPECT_EQ(errorNumberOf([&] { recordset_->RecordCount(); }), Error::NotAllowedClosed);
    open();
    EXPECT_EQ(errorNumberOf([&] { open(); }), Error::NotAllowedOpen);
    recordset_->Close();
    EXPECT_EQ(recordset_->State(), StateClosed);
    EXPECT_EQ(errorNumberOf([&] { recordset_->MoveFirst(); }), Error::NotAllowedClosed);
    connection_->Close();
    // With the connection closed, opening fails with some Error number; the exact number is not
    // pinned.
    EXPECT_NE(errorNumberOf([&] { open(); }), 0);
}

TEST_F(CursorTest, CursorSettingsChosenWhileClosedApplyWhenOpenLeavesThemUnspecified)
{
    // These are the defaults before anything is chosen: read-only, forward-only, server-side.
    EXPECT_EQ(recordset_->LockType(), LockReadOnly);
    EXPECT_EQ(recordset_->CursorType(), OpenForwardOnly);
    EXPECT_EQ(recordset_->CursorLocation(), UseServer);

    struct Case
    {
        const char* what;
        int chosenLock;
        int openLock;
        int expectedLock;
    };
    // A lock chosen while closed takes effect only when Open passes LockUnspecified. A lock given
    // to Open replaces the chosen one.
    const QList<Case> cases {
        { "chosen optimistic", LockOptimistic, LockUnspecified, LockOptimistic },
        { "chosen batch", LockBatchOptimistic, LockUnspecified, LockBatchOptimistic },
        { "argument of Open wins", LockOptimistic, LockReadOnly, LockReadOnly },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from the sample rows, so a path written by an earlier case cannot reach
        // the storedRows check.
        makeLibrary(sampleRows());
        recordset_->setLockType(c.chosenLock);
        recordset_->setCursorType(OpenDynamic);
        recordset_->setCursorLocation(UseClient);
        EXPECT_EQ(recordset_->LockType(), c.chosenLock);
        EXPECT_EQ(recordset_->CursorType(), OpenDynamic);

        recordset_->Open(
            QStringLiteral("Softwares"), connection_.get(), OpenUnspecified, c.openLock);
        EXPECT_EQ(recordset_->LockType(), c.expectedLock);
        // Rows are held on the client, where every cursor is a static one.
        EXPECT_EQ(recordset_->CursorType(), OpenStatic);
        EXPECT_EQ(recordset_->CursorLocation(), UseClient);

        // The edit is followed by MoveNext, which leaves the row. Under a read-only lock this step
        // raises 3251; otherwise no error is raised.
        const long written = errorNumberOf([&] {
            recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("C:\\"));
            recordset_->MoveNext();
        });
        EXPECT_EQ(written, c.expectedLock == LockReadOnly ? 3251 : 0);
        // Only the optimistic lock writes the new path through to storage. Under batch optimistic
        // the change stays pending, so storage still holds D:\.
        EXPECT_EQ(storedRows().first(),
            c.expectedLock == LockOptimistic ? QStringLiteral("Setup|C:\\")
                                             : QStringLiteral("Setup|D:\\"));
    }
}

TEST_F(CursorTest, CursorSettingsAreFixedWhileOpen)
{
    open(LockBatchOptimistic);
    const QList<std::pair<const char*, std::function<void()>>> changes {
        { "LockType", [&] { recordset_->setLockType(LockOptimistic); } },
        { "CursorType", [&] { recordset_->setCursorType(OpenKeyset); } },
        { "CursorLocation", [&] { recordset_->setCursorLocation(UseServer); } },
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        // While open, changing any of the three settings is refused with NotAllowedOpen, and the
        // lock keeps its value.
        EXPECT_EQ(errorNumberOf(change), Error::NotAllowedOpen);
    }
    EXPECT_EQ(recordset_->LockType(), LockBatchOptimistic);
    recordset_->Close();
    // Each of these values lies outside its setting's range and is refused with BadArgument. The
    // Open case is also refused and leaves the recordset closed.
    const QList<std::pair<const char*, std::function<void()>>> outOfRange {
        { "LockType", [&] { recordset_->setLockType(5); } },
        { "LockType of Open",
            [&] { recordset_->Open(QStringLiteral("Softwares"), connection_.get(), -1, 0); } },
        { "CursorType", [&] { recordset_->setCursorType(4); } },
        { "CursorLocation", [&] { recordset_->setCursorLocation(1); } },
    };
    for (const auto& [what, change] : outOfRange) {
        SCOPED_TRACE(what);
        EXPECT_EQ(errorNumberOf(change), Error::BadArgument);
    }
    EXPECT_EQ(recordset_->State(), StateClosed);
    open(LockBatchOptimistic);
    // The connection's location until one is chosen; choices outlive Close.
    EXPECT_EQ(recordset_->CursorLocation(), UseClient);
    recordset_->Close();
    // A lock set by an earlier Open remains after Close. A lock chosen afterwards applies to an
    // Open that passes no lock.
    EXPECT_EQ(recordset_->LockType(), LockBatchOptimistic);
    recordset_->setLockType(LockOptimistic);
    recordset_->Open(QStringLiteral("Softwares"), connection_.get());
    EXPECT_EQ(recordset_->LockType(), LockOptimistic);
}
