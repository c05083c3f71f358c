/*
 * Tests writing through a Recordset opened by the LibraryRecordset fixture on its eight-row
 * Softwares table. Under LockOptimistic, inserts and edits are sent at once. Under
 * LockBatchOptimistic, changes wait for UpdateBatch. Further cases cover cancelling, deleting,
 * refused writes, quoted names, and Connection::Execute with bound parameters and nested
 * transactions. storedRows() gives the table's rows as "name|path" strings, so each step is
 * checked against what the table holds.
 */
#include "LibraryRecordset.h"
#include "recordset/Error.h"

using namespace rec;

using WriteTest = LibraryRecordset;

namespace {

// Fills the three writable columns by name and leaves field 0, the key, for the insert to assign.
void setRow(Recordset& rs, qint64 disc, const QString& name, const QString& path)
{
    rs.Fields(QStringLiteral("cdtitleid")).setValue(disc);
    rs.Fields(QStringLiteral("software name")).setValue(name);
    rs.Fields(QStringLiteral("Path")).setValue(path);
}

} // namespace

TEST_F(WriteTest, AddNewAndUpdateInsertAtOnceAndLearnTheNewKey)
{
    open(LockOptimistic);
    recordset_->AddNew();
    EXPECT_EQ(recordset_->EditMode(), EditAdd);
    // AddNew already counts the pending row, taking RecordCount from 8 to 9 before Update.
    EXPECT_EQ(recordset_->RecordCount(), 9);
    setRow(*recordset_, 2, QStringLiteral("new one"), QStringLiteral("E:\\NEW"));
    // The key stays null until the insert runs.
    EXPECT_TRUE(recordset_->Fields(0).Value().isNull());
    recordset_->Update();
    EXPECT_EQ(recordset_->EditMode(), EditNone);
    // The inserted row gets key 9 and is the current row at position 9, the last.
    EXPECT_EQ(recordset_->Fields(0).Value().toLongLong(), 9);
    EXPECT_EQ(recordset_->AbsolutePosition(), 9);
    EXPECT_EQ(storedRows().last(), QStringLiteral("new one|E:\\NEW"));

    // A second insert reuses the prepared statement and gets the next key.
    recordset_->AddNew();
    setRow(*recordset_, 2, QStringLiteral("another"), QStringLiteral("E:\\"));
    recordset_->Update();
    // The next insert gets key 10.
    EXPECT_EQ(recordset_->Fields(0).Value().toLongLong(), 10);
}

TEST_F(WriteTest, EditsUpdateTheRowByItsKeyAndValuesTravelAsParameters)
{
    open(LockOptimistic);
    recordset_->setAbsolutePosition(2);
    // A value shaped like SQL must be stored as plain text, which it is only when bound as a
    // parameter.
    const QString hostile = QStringLiteral("x'); DROP TABLE Softwares; --");
    recordset_->Fields(QStringLiteral("software name")).setValue(hostile);
    EXPECT_EQ(recordset_->EditMode(), EditInProgress);
    EXPECT_EQ(currentName(), hostile);
    // Until Update, UnderlyingValue still gives the value as read.
    EXPECT_EQ(recordset_->Fields(QStringLiteral("software name")).UnderlyingValue().toString(),
        QStringLiteral("readme"));
    recordset_->Update();
    EXPECT_EQ(storedRows().at(1), hostile + QStringLiteral("|D:\\DOCS"));
    // Still eight rows: the edit replaced row 2 instead of adding one.
    EXPECT_EQ(storedRows().size(), 8);
}

TEST_F(WriteTest, MovingAwayFromAnEditSavesIt)
{
    open(LockOptimistic);
    recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("C:\\"));
    // Leaving a row with a pending edit sends the edit, as EditNone and the stored first row show.
    recordset_->MoveNext();
    EXPECT_EQ(recordset_->EditMode(), EditNone);
    EXPECT_EQ(storedRows().first(), QStringLiteral("Setup|C:\\"));
}

TEST_F(WriteTest, CancelUpdateDropsTheEditOrTheNewRow)
{
    open(LockOptimistic);
    recordset_->setAbsolutePosition(3);
    recordset_->Fields(QStringLiteral("software name")).setValue(QStringLiteral("changed"));
    recordset_->CancelUpdate();
    EXPECT_EQ(currentName(), QStringLiteral("INSTALL"));

    recordset_->AddNew();
    recordset_->Fields(QStringLiteral("software name")).setValue(QStringLiteral("abandoned"));
    // Cancelling an added row removes it again, so the count is back at 8 and the cursor is back
    // on the row it left.
    recordset_->CancelUpdate();
    EXPECT_EQ(recordset_->RecordCount(), 8);
    EXPECT_EQ(currentName(), QStringLiteral("INSTALL"));
    EXPECT_EQ(storedRows().size(), 8);
}

TEST_F(WriteTest, DeleteRemovesTheRowAndLeavesTheCursorBetweenItsNeighbours)
{
    open(LockOptimistic);
    recordset_->setAbsolutePosition(3);
    recordset_->Delete();
    EXPECT_EQ(recordset_->RecordCount(), 7);
    EXPECT_FALSE(recordset_->BOF());
    EXPECT_FALSE(recordset_->EOF());
    // After Delete the cursor is past neither end but on no row, so reading a field throws.
    EXPECT_THROW(currentName(), Error);
    recordset_->MovePrevious();
    EXPECT_EQ(currentName(), QStringLiteral("readme"));
    recordset_->setAbsolutePosition(3);
    // Position 3 now holds the row that moved up into it, so this deletes a second row; MoveNext
    // then reaches zip_it.
    recordset_->Delete();
    recordset_->MoveNext();
    EXPECT_EQ(currentName(), QStringLiteral("zip_it"));
    EXPECT_EQ(storedRows().size(), 6);

    recordset_->MoveLast();
    recordset_->Delete();
    recordset_->MoveNext();
    // Deleting the last row and moving on reaches EOF.
    EXPECT_TRUE(recordset_->EOF());
}

TEST_F(WriteTest, BatchLockHoldsEveryChangeUntilUpdateBatch)
{
    open(LockBatchOptimistic);
    recordset_->setAbsolutePosition(1);
    recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("C:\\"));
    recordset_->Update();
    recordset_->setAbsolutePosition(2);
    recordset_->Delete();
    recordset_->AddNew();
    setRow(*recordset_, 3, QStringLiteral("batched"), QStringLiteral("F:\\B"));
    recordset_->Update();
    // Under batch locking Update only stages the row, so it has no key yet and the stored rows are
    // unchanged.
    EXPECT_TRUE(recordset_->Fields(0).Value().isNull());
    EXPECT_EQ(storedRows().size(), 8);
    EXPECT_EQ(storedRows().first(), QStringLiteral("Setup|D:\\"));

    // The edit, the delete and the insert go out together, and the insert receives key 9; eight
    // rows remain, one removed and one added.
    recordset_->UpdateBatch(4);
    EXPECT_EQ(recordset_->Fields(0).Value().toLongLong(), 9);
    const QStringList stored = storedRows();
    EXPECT_EQ(stored.size(), 8);
    EXPECT_EQ(stored.first(), QStringLiteral("Setup|C:\\"));
    EXPECT_FALSE(stored.contains(QStringLiteral("readme|D:\\DOCS")));
    EXPECT_EQ(stored.last(), QStringLiteral("batched|F:\\B"));
    // Nothing is left to send.
    recordset_->UpdateBatch();
    // A second UpdateBatch has nothing pending and leaves the table as it was.
    EXPECT_EQ(storedRows(), stored);
}

TEST_F(WriteTest, CancelBatchRestoresEveryRowAsItWasRead)
{
    open(LockBatchOptimistic);
    recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("C:\\"));
    recordset_->Update();
    recordset_->setAbsolutePosition(2);
    recordset_->Delete();
    recordset_->AddNew();
    setRow(*recordset_, 3, QStringLiteral("dropped"), QStringLiteral("F:\\"));
    recordset_->Update();
    // CancelBatch drops the staged edit, the delete and the new row alike, so all eight names
    // return in their read order.
    recordset_->CancelBatch();
    EXPECT_EQ(names(),
        (QStringList {
            "Setup", "readme", "INSTALL", "setup", "zip_it", "Ärger", "o'brien", "Autorun" }));
    recordset_->MoveFirst();
    EXPECT_EQ(
        recordset_->Fields(QStringLiteral("Path")).Value().toString(), QStringLiteral("D:\\"));
    // Nothing is left to send after cancelling, so the table keeps its eight rows.
    recordset_->UpdateBatch();
    EXPECT_EQ(storedRows().size(), 8);
}

TEST_F(WriteTest, FailedBatchKeepsTheChangesPendingAndTheFileUntouched)
{
    open(LockBatchOptimistic);
    recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("C:\\"));
    recordset_->Update();
    recordset_->MoveNext();
    recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("C:\\TWO"));
    recordset_->Update();
    // Someone else removes the second row first: its update cannot find it.
    rec::Connection other;
    other.Open(fixture::connectionTextFor(file_));
    // Removing row 2 through a second connection makes the staged update of row 2 fail.
    other.Execute(QStringLiteral("DELETE FROM Softwares WHERE ID = ?"), { 2 });
    EXPECT_THROW(recordset_->UpdateBatch(), Error);
    // The failure leaves even the first row's change unwritten, so the batch is not applied in
    // part.
    EXPECT_EQ(storedRows().first(), QStringLiteral("Setup|D:\\"));
    other.Execute(QStringLiteral("INSERT INTO Softwares (ID, cdtitleid, \"software name\", Path) "
                                 "VALUES (2, 1, 'readme', 'D:\\DOCS')"));
    // Putting row 2 back lets a retry write both changes, which shows they stayed pending.
    recordset_->UpdateBatch();
    EXPECT_EQ(storedRows().mid(0, 2), (QStringList { "Setup|C:\\", "readme|C:\\TWO" }));
}

TEST_F(WriteTest, ReadOnlyAndWrongValuesAreRefused)
{
    open(LockReadOnly);
    try {
        recordset_->Fields(QStringLiteral("Path")).setValue(QStringLiteral("x"));
        ADD_FAILURE() << "read-only recordset accepted an edit";
    } catch (const Error& error) {
        EXPECT_EQ(error.number(), 3251);
    }
    EXPECT_THROW(recordset_->AddNew(), Error);
    recordset_->Close();
    open(LockOptimistic);
    EXPECT_THROW(
        recordset_->Fields(QStringLiteral("cdtitleid")).setValue(QStringLiteral("abc")), Error);
    // A value the column cannot take is refused before any edit begins, so the mode stays
    // EditNone.
    EXPECT_EQ(recordset_->EditMode(), EditNone);
}

TEST_F(WriteTest, ColumnNamesNeedingQuotesAreWrittenOnTheirTable)
{
    // Spaces and doubled double quotes in the table and column names make the recordset quote both
    // in the UPDATE and INSERT it builds.
    connection_->Execute(QStringLiteral("CREATE TABLE \"odd \"\"table\"\"\" (\"key col\" INTEGER "
                                        "PRIMARY KEY, \"the \"\"value\"\"\" TEXT)"));
    connection_->Execute(QStringLiteral("INSERT INTO \"odd \"\"table\"\"\" VALUES (1, 'a')"));
    recordset_->Open(QStringLiteral("select * from \"odd \"\"table\"\"\""), connection_.get(),
        OpenStatic, LockOptimistic);
    recordset_->Fields(1).setValue(QStringLiteral("b"));
    recordset_->Update();
    recordset_->AddNew();
    recordset_->Fields(1).setValue(QStringLiteral("c"));
    recordset_->Update();
    // The new key is 2, one past the single existing row.
    EXPECT_EQ(recordset_->Fields(0).Value().toLongLong(), 2);
    rec::Recordset check;
    check.Open(QStringLiteral(
                   "select group_concat(\"the \"\"value\"\"\", ',') from \"odd \"\"table\"\"\""),
        connection_.get());
    // A separate recordset reads both stored values back through group_concat.
    EXPECT_EQ(check.Fields(0).Value().toString(), QStringLiteral("b,c"));
}

TEST_F(WriteTest, ExecuteBindsParametersAndTransactionsNest)
{
    // Execute returns the number of rows changed; three rows have cdtitleid 3.
    EXPECT_EQ(
        connection_->Execute(QStringLiteral("UPDATE Softwares SET Path = ? WHERE cdtitleid = ?"),
            { QStringLiteral("Z:\\"), 3 }),
        3);
    connection_->BeginTrans();
    connection_->Execute(QStringLiteral("DELETE FROM Softwares WHERE ID = 1"));
    connection_->BeginTrans();
    connection_->Execute(QStringLiteral("DELETE FROM Softwares WHERE ID = 2"));
    connection_->RollbackTrans();
    // The inner rollback undoes only the second delete and the outer commit keeps the first, so
    // seven rows remain with row 1 gone.
    connection_->CommitTrans();
    EXPECT_FALSE(connection_->inTransaction());
    const QStringList stored = storedRows();
    EXPECT_EQ(stored.size(), 7);
    EXPECT_EQ(stored.first(), QStringLiteral("readme|D:\\DOCS"));
    EXPECT_EQ(stored.last(), QStringLiteral("Autorun|Z:\\"));
    try {
        connection_->Execute(QStringLiteral("INSERT INTO Nowhere VALUES (1)"));
        ADD_FAILURE() << "statement on a missing table ran";
    } catch (const Error& error) {
        // A statement the database rejects surfaces as ProviderError and carries the database's
        // own message.
        EXPECT_EQ(error.number(), Error::ProviderError);
        EXPECT_TRUE(error.description().contains(QStringLiteral("no such table")));
    }
}

TEST_F(WriteTest, GridAccessReadsAndWritesByViewRow)
{
    open(LockOptimistic);
    const int name = recordset_->fieldIndex(QStringLiteral("software name"));
    // Sorting reorders the view rows, making view row 0 Autorun, while the stored order stays as
    // it was.
    recordset_->setSort(QStringLiteral("[software name]"));
    EXPECT_EQ(recordset_->valueAt(0, name).toString(), QStringLiteral("Autorun"));
    EXPECT_FALSE(recordset_->valueAt(8, name).isValid());
    // Row 8 and column 9 lie past the ends and give an invalid QVariant instead of throwing.
    EXPECT_FALSE(recordset_->valueAt(0, 9).isValid());
    // Writing through view row 0 makes it the current row and is saved at once, so the last stored
    // row shows the new name.
    recordset_->setValueAt(0, name, QStringLiteral("Autorun2"));
    EXPECT_EQ(recordset_->currentViewRow(), 0);
    EXPECT_EQ(storedRows().last(), QStringLiteral("Autorun2|F:\\"));
}
