/*
 * Runs the navigator through unixODBC against a SQLite file and against the tests' PostgreSQL
 * server, one instance of every test per engine. SetUp builds a fresh navitems table of three rows
 * through its own checker connection. It binds a line edit's text to the name column, then opens
 * the table in id order and shows the form. The tests drive Save, Edit, Find and Delete, then read
 * the table back through the checker. They check that changes reach the real table and that a
 * UNIQUE violation leaves the new record pending.
 */
#include "OdbcSandbox.h"
#include "PostgresServer.h"
#include "QtPrinters.h"
#include "QueryColumn.h"

#include "dialogs/ScriptedDialogs.h"
#include "host/AmbientProperties.h"
#include "host/BindingCollection.h"
#include "record_navigator/ZorvantDataObject.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// The two parameter values. Each is named for the test output by the lambda given to
// INSTANTIATE_TEST_SUITE_P.
enum class Engine { SqliteDriver, Postgres };

// The navigator over a table reached through unixODBC: a SQLite file through its
// ODBC driver, or the tests' private PostgreSQL server. What it changes is read back
// through a connection of its own.
class OverOdbc : public testing::TestWithParam<Engine>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.isValid()) << sandbox.error().toStdString();
        QString keyColumn;
        // Only the key column's type and the connection text differ by engine; the rest of the
        // setup is shared.
        if (GetParam() == Engine::SqliteDriver) {
            connectionText = QStringLiteral("Driver={%1};Database=%2")
                                 .arg(QLatin1String(zvtest::OdbcSandbox::sqliteDriver),
                                     sandbox.filePath(QStringLiteral("nav.db")));
            keyColumn = QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
        } else {
            const zvtest::PostgresServer& server = zvtest::PostgresServer::shared();
            connectionText = server.connectionText()
                + QStringLiteral(";UID=%1;PWD=%2").arg(server.user(), server.password());
            keyColumn = QStringLiteral("SERIAL PRIMARY KEY");
        }
        checker.Open(connectionText);
        // Dropping first means each test starts from the same three rows, whatever an earlier test
        // left on the shared server.
        checker.Execute(QStringLiteral("DROP TABLE IF EXISTS navitems"));
        checker.Execute(QStringLiteral("CREATE TABLE navitems (id %1, name VARCHAR(30) NOT NULL "
                                       "UNIQUE, quantity INTEGER)")
                            .arg(keyColumn));
        checker.Execute(QStringLiteral("INSERT INTO navitems (name, quantity) VALUES ('Apple', 7), "
                                       "('Pear', 17), ('Cherry', 27)"));

        dialogs.install();
        navigator.setAmbient(std::make_shared<host::AmbientProperties>());
        navigator.addContainedControl(&nameBox);
        // The line edit's text property follows the name column of the current record, so the
        // tests read and change records through nameBox.
        navigator.Bindings()->Add(&nameBox, QStringLiteral("text"), QStringLiteral("name"));
        navigator.setConnectionString(connectionText);
        // Ordering by id makes Apple the first record and fixes the order namesInTable expects.
        navigator.setRecordSelector(QStringLiteral("SELECT * FROM navitems ORDER BY id"));
        form.show();
    }

    void TearDown() override { dlg::Dialogs::install(nullptr); }

    QStringList namesInTable()
    {
        return fixture::firstColumnOf(
            checker, QStringLiteral("SELECT name FROM navitems ORDER BY id"));
    }

    zvtest::OdbcSandbox sandbox;
    QString connectionText;
    rec::Connection checker;
    dlg::ScriptedDialogs dialogs;
    QWidget form;
    ZorvantDataObject navigator { &form };
    QLineEdit nameBox;
};

} // namespace

TEST_P(OverOdbc, AddEditDeleteAndFindChangeTheRealTable)
{
    ASSERT_EQ(navigator.Recordset()->State(), rec::StateOpen);
    EXPECT_EQ(nameBox.text(), "Apple");

    // With nothing pending, the first Save starts a new record and the second writes it, here as
    // Quince at the end.
    navigator.Save();
    nameBox.setText(QStringLiteral("Quince"));
    navigator.Save();
    EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Pear", "Cherry", "Quince" }));

    // The lower-case "pear" finds Pear, so the match ignores case on both engines.
    navigator.Find(QStringLiteral("name"), QStringLiteral("="), QStringLiteral("pear"));
    EXPECT_EQ(nameBox.text(), "Pear");
    navigator.Edit();
    nameBox.setText(QStringLiteral("Plum"));
    navigator.Save();
    EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Plum", "Cherry", "Quince" }));

    // Yes answers the delete question. After the delete the navigator stands on the next row,
    // Plum.
    dialogs.pressButton(dlg::Answer::Yes);
    navigator.Find(QStringLiteral("name"), QStringLiteral("="), QStringLiteral("Apple"));
    navigator.Delete();
    EXPECT_EQ(namesInTable(), QStringList({ "Plum", "Cherry", "Quince" }));
    EXPECT_EQ(nameBox.text(), "Plum");
    EXPECT_EQ(dialogs.shown().size(), 1) << "only the question";
}

TEST_P(OverOdbc, AConstraintViolationKeepsTheNewRecordPending)
{
    // The new record named Cherry breaks the UNIQUE constraint. A critical box is shown, the
    // status stays adding and the table keeps three rows.
    navigator.Save();
    nameBox.setText(QStringLiteral("Cherry"));
    dialogs.pressButton(dlg::Answer::Ok);
    navigator.Save();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].icon, dlg::Icon::Critical);
    EXPECT_EQ(navigator.RecordStatus(), int(zorRecordStatus::adding));
    EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Pear", "Cherry" }));

    // Correcting the name and saving again writes the same pending record and returns the status
    // to none.
    nameBox.setText(QStringLiteral("Damson"));
    navigator.Save();
    EXPECT_EQ(navigator.RecordStatus(), int(zorRecordStatus::none));
    EXPECT_EQ(namesInTable(), QStringList({ "Apple", "Pear", "Cherry", "Damson" }));
}

INSTANTIATE_TEST_SUITE_P(Engines, OverOdbc, testing::Values(Engine::SqliteDriver, Engine::Postgres),
    [](const testing::TestParamInfo<Engine>& info) {
        return info.param == Engine::SqliteDriver ? std::string("SqliteDriver")
                                                  : std::string("Postgres");
    });
