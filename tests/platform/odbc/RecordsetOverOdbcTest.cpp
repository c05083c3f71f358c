/*
 * Runs one set of recordset tests against both SQLite and Postgres. SetUp rebuilds the Softwares
 * table with three rows through its own ODBC driver session, then opens a client-side Connection.
 * Each test opens the recordset on that connection and changes rows. storedRows then checks the
 * table by reading it back over yet another session.
 */
#include "OdbcEngine.h"
#include "QtPrinters.h"
#include "recordset/Connection.h"
#include "recordset/Enums.h"
#include "recordset/Recordset.h"

#include <gtest/gtest.h>

using odbctest::Engine;
using odbctest::EngineDatabase;

namespace {

// The library's Softwares table on each engine, read and written through a
// client-side recordset as the program does.
class RecordsetOverOdbcTest : public ::testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        database = std::make_unique<EngineDatabase>(GetParam());
        const auto driver = database->open();
        // The engine numbers the key column, so on the freshly created table the three inserted
        // rows get keys 1 to 3, which the AddNew test relies on.
        database->recreateTable(*driver, "Softwares",
            "SoftwareID " + database->autoKeyType()
                + ", cdtitleid INTEGER, \"software name\" VARCHAR(255), "
                  "Path VARCHAR(255)");
        // The third name carries a quote, so the values go in as bound parameters rather than text
        // spliced into the SQL.
        for (const auto& [disc, name, path] : { std::tuple { 1, "SETUP", "D:\\" },
                 std::tuple { 1, "README", "D:\\DOCS" }, std::tuple { 2, "o'brien", "E:\\" } })
            driver->execute("INSERT INTO Softwares (cdtitleid, \"software name\", Path) "
                            "VALUES (?, ?, ?)",
                { disc, QString(name), QString(path) });

        // Set before Open, so recordsets opened on this connection use client-side cursors.
        connection.setCursorLocation(rec::UseClient);
        connection.Open(database->connectionText(), database->user(), database->password());
    }

    void open(int lockType)
    {
        // Each test's lock type decides whether Update writes each change at once or UpdateBatch
        // writes them together.
        recordset.Open("Select * from Softwares", &connection, rec::OpenStatic, lockType);
    }

    // Rows as stored, "disc|name|path" in key order, read on a connection of their own.
    QStringList storedRows() const
    {
        const auto driver = database->open();
        // Ordering by key lists rows in insertion order, so an added row comes last. A separate
        // session shows only what actually reached the table.
        auto cursor = driver->query("SELECT cdtitleid, \"software name\", Path FROM Softwares "
                                    "ORDER BY SoftwareID",
            {});
        QStringList rows;
        while (cursor->next())
            rows << QStringLiteral("%1|%2|%3")
                        .arg(cursor->integer(0))
                        .arg(cursor->value(1).toString(), cursor->value(2).toString());
        return rows;
    }

    void setRow(int disc, const QString& name, const QString& path)
    {
        recordset.Fields("cdtitleid").setValue(disc);
        recordset.Fields("software name").setValue(name);
        recordset.Fields("Path").setValue(path);
    }

    std::unique_ptr<EngineDatabase> database;
    rec::Connection connection;
    rec::Recordset recordset;
};

TEST_P(RecordsetOverOdbcTest, OpensWithFieldsInTableOrder)
{
    open(rec::LockOptimistic);

    ASSERT_EQ(recordset.RecordCount(), 3);
    ASSERT_EQ(recordset.FieldCount(), 4);
    EXPECT_EQ(recordset.Fields(1).Name().toLower(), "cdtitleid");
    EXPECT_EQ(recordset.Fields(2).Name(), "software name");
    EXPECT_EQ(recordset.Fields(2).Type(), rec::TypeVarWChar);
    recordset.MoveLast();
    EXPECT_EQ(recordset.Fields("software name").Value().toString(), "o'brien");
}

TEST_P(RecordsetOverOdbcTest, AddNewLearnsTheKeyAndEditsAndDeletesReachTheTable)
{
    open(rec::LockOptimistic);

    recordset.AddNew();
    setRow(2, "it's new", "E:\\TOOLS");
    recordset.Update();
    const qint64 key = recordset.Fields(0).Value().toLongLong();
    // Three rows existed, so the engine's next key is 4, and Update must bring it back into the
    // key field.
    EXPECT_EQ(key, 4);

    recordset.MoveFirst();
    recordset.Fields("Path").setValue("C:\\");
    recordset.Update();

    // Positions count from 1, so position 2 is README, the row this Delete removes from the table.
    recordset.setAbsolutePosition(2);
    recordset.Delete();

    EXPECT_EQ(
        storedRows(), QStringList({ "1|SETUP|C:\\", "2|o'brien|E:\\", "2|it's new|E:\\TOOLS" }));
}

TEST_P(RecordsetOverOdbcTest, BatchWritesNothingUntilUpdateBatch)
{
    open(rec::LockBatchOptimistic);
    // The rows read here are the baseline that the batch's local changes must leave untouched
    // until UpdateBatch.
    const QStringList before = storedRows();

    recordset.MoveFirst();
    recordset.Fields("software name").setValue("SETUP2");
    recordset.MoveNext();
    recordset.Delete();
    recordset.AddNew();
    setRow(3, "added", "F:\\");
    recordset.MoveFirst();
    EXPECT_EQ(storedRows(), before);

    // The rename, the delete and the insert are written together here; the added row comes last in
    // key order.
    recordset.UpdateBatch();

    EXPECT_EQ(storedRows(), QStringList({ "1|SETUP2|D:\\", "2|o'brien|E:\\", "3|added|F:\\" }));
}

TEST_P(RecordsetOverOdbcTest, ConnectionTransactionsCoverExecute)
{
    // The rolled-back update leaves every path as stored. Only the committed delete of o'brien
    // stays, and Execute returns the 1 row it affected.
    connection.BeginTrans();
    connection.Execute("UPDATE Softwares SET Path = ? WHERE cdtitleid = ?", { "X:\\", 1 });
    connection.RollbackTrans();
    connection.BeginTrans();
    EXPECT_EQ(
        connection.Execute("DELETE FROM Softwares WHERE \"software name\" = ?", { "o'brien" }), 1);
    connection.CommitTrans();

    EXPECT_EQ(storedRows(), QStringList({ "1|SETUP|D:\\", "1|README|D:\\DOCS" }));
}

// engineName gives each test instance its Sqlite or Postgres suffix.
INSTANTIATE_TEST_SUITE_P(Engines, RecordsetOverOdbcTest,
    ::testing::Values(Engine::Sqlite, Engine::Postgres), odbctest::engineName);

} // namespace
