/*
 * Tests Connection and DataControl over the library fixture's SQLite file. It covers which
 * connection texts open the file and how failures are reported. It also covers how a data control
 * refreshes or takes over a ReadAhead read, and how a shared connection's lifetime follows a
 * recordset. Finally, it checks what closing the connection does to later work. Each test builds
 * its own Connection or control, while the fixture's connection_ and recordset_ give reference
 * readings and a database to close.
 */
#include "LibraryRecordset.h"
#include "recordset/DataControl.h"
#include "recordset/Error.h"
#include "recordset/ReadAhead.h"

#include <functional>

using namespace rec;

using ConnectionTest = LibraryRecordset;

TEST_F(ConnectionTest, ConnectionTextsThatOpenTheFileDirectly)
{
    // Keyword case, spaces around the equals sign, braces around the path, a trailing semicolon
    // and an extra Mode setting must all still name the same file.
    const QList<QString> texts {
        QStringLiteral("Data Source=%1"),
        QStringLiteral("Provider=SQLite;Data Source=%1"),
        QStringLiteral("provider=sqlite; data source = {%1} ;"),
        QStringLiteral("DATA SOURCE=%1;Mode=Share Deny None"),
    };
    for (const QString& text : texts) {
        Connection connection;
        connection.Open(text.arg(file_));
        EXPECT_EQ(connection.State(), StateOpen) << text.toStdString();
        connection.Close();
        EXPECT_EQ(connection.State(), StateClosed);
    }
}

TEST_F(ConnectionTest, UnusableConnectionTextsAreRefusedWithAReason)
{
    // Each pair holds a text and a part of the error description it must produce. An empty text
    // and one holding only a Mode both name no database.
    const QList<std::pair<QString, QString>> cases {
        { QStringLiteral("Data Source=%1/missing.db").arg(dir_.path()),
            QStringLiteral("Could not find file") },
        { QStringLiteral("Provider=Other;Data Source=%1").arg(file_),
            QStringLiteral("Provider cannot be found") },
        { QStringLiteral("Mode=Read"), QStringLiteral("names no database") },
        { QString(), QStringLiteral("names no database") },
    };
    for (const auto& [text, reason] : cases) {
        Connection connection;
        try {
            connection.Open(text);
            ADD_FAILURE() << text.toStdString() << " opened";
        } catch (const Error& error) {
            EXPECT_TRUE(error.description().contains(reason)) << error.description().toStdString();
        }
        // Success or failure, the connection must end up closed, so it can be opened again.
        EXPECT_EQ(connection.State(), StateClosed);
    }
}

TEST_F(ConnectionTest, OpenWithoutTextUsesTheConnectionStringProperty)
{
    Connection connection;
    connection.setConnectionString(fixture::connectionTextFor(file_));
    // Open with no argument takes the ConnectionString property. A second Open on the open
    // connection throws, and so does setConnectionString while it is open.
    connection.Open();
    EXPECT_THROW(connection.Open(), Error);
    EXPECT_THROW(connection.setConnectionString(QString()), Error);
}

TEST_F(ConnectionTest, DataControlRefreshReopensAndDropsFilterAndSort)
{
    DataControl control;
    control.setConnectionString(fixture::connectionTextFor(file_));
    control.setRecordSource(QStringLiteral("Select * from Softwares"));
    // Refresh opens the connection client-side and the recordset with optimistic locking, reading
    // the 8 rows of the fixture's table.
    control.Refresh();
    EXPECT_EQ(control.connection().CursorLocation(), UseClient);
    Recordset& rs = control.recordset();
    EXPECT_EQ(rs.RecordCount(), 8);
    EXPECT_EQ(rs.LockType(), LockOptimistic);
    rs.setFilter(QStringLiteral("cdtitleid = 1"));
    rs.setSort(QStringLiteral("Path"));

    rs.AddNew();
    rs.Fields(QStringLiteral("software name")).setValue(QStringLiteral("added"));
    rs.Update();
    // Update already wrote the added row, so the second Refresh reads 9 rows and drops the filter
    // and sort set before.
    control.Refresh();
    EXPECT_EQ(rs.RecordCount(), 9);
    EXPECT_TRUE(rs.Filter().isEmpty());
    EXPECT_TRUE(rs.Sort().isEmpty());
}

// The rows a data control takes over from a read on another thread are those its
// own Refresh reads, over a session it can write through.
TEST_F(ConnectionTest, DataControlTakesOverARead)
{
    const QString text = fixture::connectionTextFor(file_);
    const QString source = QStringLiteral("Select * from Softwares");
    ReadAhead ahead(text, {}, {}, source);
    DataControl control;
    control.setConnectionString(text);
    control.setRecordSource(source);
    // The isolation level set before Refresh must survive taking over the read.
    control.connection().setIsolationLevel(XactSerializable);
    control.Refresh(ahead);

    EXPECT_EQ(ahead.expectedRows(), 8u); // the table's rows, known before reading them
    EXPECT_EQ(control.connection().State(), StateOpen);
    EXPECT_EQ(control.connection().IsolationLevel(), XactSerializable);
    Recordset& rs = control.recordset();
    EXPECT_EQ(rs.ActiveConnection(), &control.connection());
    // A fresh fixture recordset gives the reference rows, compared cell by cell with those the
    // control took over.
    recordset_ = std::make_unique<Recordset>();
    open();
    ASSERT_EQ(rs.RecordCount(), recordset_->RecordCount());
    for (long row = 0; row < rs.RecordCount(); ++row) {
        for (int field = 0; field < rs.FieldCount(); ++field)
            EXPECT_EQ(rs.valueAt(row, field), recordset_->valueAt(row, field)) << row;
    }
    rs.AddNew();
    rs.Fields(QStringLiteral("software name")).setValue(QStringLiteral("added"));
    rs.Update();
    // Update wrote through the control's own connection, so this Refresh sees 9 rows.
    control.Refresh();
    EXPECT_EQ(rs.RecordCount(), 9);
}

TEST_F(ConnectionTest, ReadThatFailedOrDoesNotFitIsRefusedWithTheControlClosed)
{
    const QString text = fixture::connectionTextFor(file_);
    const QString source = QStringLiteral("Select * from Softwares");
    // There are three failures. The read cannot find its file, or the read's query fails, or the
    // read succeeds but for a source other than the control's.
    const struct
    {
        QString readText;
        QString readSource;
        QString controlSource;
        QString reason;
    } cases[] = {
        { QStringLiteral("Data Source=%1/missing.db").arg(dir_.path()), source, source,
            QStringLiteral("Could not find file") },
        { text, QStringLiteral("Select nothing from Softwares"),
            QStringLiteral("Select nothing from Softwares"), QStringLiteral("nothing") },
        { text, QStringLiteral("Select * from cdTitles"), source,
            QStringLiteral("another connection or source") },
    };
    for (const auto& [readText, readSource, controlSource, reason] : cases) {
        ReadAhead ahead(readText, {}, {}, readSource);
        DataControl control;
        control.setConnectionString(readText);
        control.setRecordSource(controlSource);
        try {
            control.Refresh(ahead);
            ADD_FAILURE() << readSource.toStdString() << " taken";
        } catch (const Error& error) {
            EXPECT_TRUE(error.description().contains(reason)) << error.description().toStdString();
        }
        // Whichever way it fails, neither the control's connection nor its recordset is left open.
        EXPECT_EQ(control.connection().State(), StateClosed);
        EXPECT_EQ(control.recordset().State(), StateClosed);
    }
}

// A connection a std::shared_ptr holds lives for as long as a recordset open on
// it needs it, the last holder being the recordset itself; closing the recordset
// lets it go.
TEST_F(ConnectionTest, ARecordsetKeepsASharedConnectionUntilItCloses)
{
    auto shared = std::make_shared<Connection>();
    shared->Open(fixture::connectionTextFor(file_));
    const std::weak_ptr<Connection> held = shared;
    Recordset rs;
    rs.Open(QStringLiteral("Select * from Softwares"), shared.get(), OpenStatic, LockOptimistic);
    // After the test drops its own pointer, held must stay unexpired, since the open recordset
    // still owns the connection.
    shared.reset();
    ASSERT_FALSE(held.expired());
    EXPECT_EQ(rs.ActiveConnection(), held.lock().get());

    rs.Requery(); // reading again lets go of the rows, and of the connection with them
    rs.Fields(QStringLiteral("software name")).setValue(QStringLiteral("renamed"));
    rs.Update();
    rs.MoveNext();
    rs.Delete();
    // Update and Delete after Requery still write through the connection the recordset holds, and
    // the stored rows show both changes.
    EXPECT_EQ(storedRows().mid(0, 3),
        (QStringList { QStringLiteral("renamed|D:\\"), QStringLiteral("INSTALL|E:\\"),
            QStringLiteral("setup|E:\\TOOLS") }));

    rs.Close();
    // Close lets go of the last owner, so the connection is destroyed and ActiveConnection turns
    // null.
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(rs.ActiveConnection(), nullptr);
}

// What needs the database raises "closed" (3704) once the connection is closed,
// and leaves the table as it was.
TEST_F(ConnectionTest, WorkOverAClosedConnectionRaisesObjectClosed)
{
    const QList<std::pair<const char*, std::function<void(Recordset&)>>> uses {
        { "Requery", [](Recordset& rs) { rs.Requery(); } },
        { "Update",
            [](Recordset& rs) {
                rs.Fields(QStringLiteral("software name")).setValue(QStringLiteral("renamed"));
                rs.Update();
            } },
        { "AddNew",
            [](Recordset& rs) {
                rs.AddNew();
                rs.Fields(QStringLiteral("software name")).setValue(QStringLiteral("added"));
                rs.Update();
            } },
        { "Delete", [](Recordset& rs) { rs.Delete(); } },
    };
    const QStringList before = storedRows();
    for (const auto& [name, use] : uses) {
        SCOPED_TRACE(name);
        // The previous case closed the fixture connection, so each case reopens it and the
        // recordset. That way every use starts from an open recordset over a connection closed
        // just before.
        if (connection_->State() == StateClosed)
            connection_->Open(fixture::connectionTextFor(file_));
        if (recordset_->State() == StateOpen)
            recordset_->Close();
        open();
        // The recordset's rows stay loaded after this; only the work in each use needs the
        // database.
        connection_->Close();
        try {
            use(*recordset_);
            ADD_FAILURE() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), Error::NotAllowedClosed);
        }
    }
    // None of the four uses may have reached the table.
    EXPECT_EQ(storedRows(), before);
}
