// A host form with a record navigator at run time over a small SQLite table, the
// message boxes answered from a script and every event of the navigator written to
// a log ("BeforeAddClicked", "AfterAddClicked", ...). A Before event named in veto
// is cancelled. The rows are chosen so that a wrong reading finds the wrong row:
// the first row alone holds the name "Apple" and quantity 7, and names sort in
// another order than they were read.
#pragma once

#include "QtPrinters.h"
#include "QueryColumn.h"
#include "dialogs/ScriptedDialogs.h"
#include "host/AmbientProperties.h"
#include "record_navigator/ZorvantDataObject.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <QDate>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

class NavigatorRig : public testing::Test
{
protected:
    static constexpr const char* TableColumns
        = "ID INTEGER PRIMARY KEY AUTOINCREMENT, Name VARCHAR(30) NOT NULL UNIQUE, "
          "Quantity INTEGER, Price CURRENCY, Added DATE, Active BOOLEAN";

    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        databaseFile = folder.filePath(QStringLiteral("rig.db"));
        makeTable({ "Apple", "Pear", "Cherry", "Banana" });
        dialogs.install();
        ambient->setUserMode(true);
        navigator = new ZorvantDataObject(&form);
        navigator->setAmbient(ambient);
        record(navigator);
    }

    void TearDown() override { dlg::Dialogs::install(nullptr); }

    // The table "Items" made afresh with one row per name.
    void makeTable(const QStringList& names)
    {
        {
            QFile file(databaseFile);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        rec::Connection connection;
        connection.Open(connectionText());
        connection.Execute(
            QStringLiteral("CREATE TABLE Items (%1)").arg(QLatin1String(TableColumns)));
        int quantity = 7;
        for (const QString& name : names) {
            connection.Execute(QStringLiteral("INSERT INTO Items (Name, Quantity, Price, Added, "
                                              "Active) VALUES (?, ?, ?, ?, ?)"),
                { name, quantity, 1.25 * quantity, QDate(2020, 1, 1).addDays(quantity),
                    quantity % 2 == 1 });
            quantity += 10;
        }
    }

    QString connectionText() const { return QStringLiteral("Data Source=") + databaseFile; }

    // The navigator opens the table itself and is shown, which binds it.
    void openTable(const QString& source = QStringLiteral("Items"))
    {
        navigator->setConnectionString(connectionText());
        navigator->setRecordSelector(source);
        form.show();
        navigator->show();
    }

    rec::Recordset& recordset() { return *navigator->Recordset(); }
    QString currentName() { return recordset().Fields(QStringLiteral("Name")).Value().toString(); }

    // The names in the table as another session reads them, in key order.
    QStringList namesInTable()
    {
        rec::Connection connection;
        connection.Open(connectionText());
        return fixture::firstColumnOf(
            connection, QStringLiteral("SELECT Name FROM Items ORDER BY ID"));
    }

    void record(ZorvantDataObject* control)
    {
        using Z = ZorvantDataObject;
        const auto before = [this, control](const char* name, void (Z::*signal)(bool&)) {
            QObject::connect(control, signal, control, [this, name](bool& cancel) {
                events.append(QString::fromLatin1(name));
                cancel = veto.contains(QString::fromLatin1(name));
            });
        };
        const auto after = [this, control](const char* name, void (Z::*signal)()) {
            QObject::connect(control, signal, control,
                [this, name] { events.append(QString::fromLatin1(name)); });
        };
        before("BeforeAddClicked", &Z::BeforeAddClicked);
        after("AfterAddClicked", &Z::AfterAddClicked);
        before("BeforeSaveClicked", &Z::BeforeSaveClicked);
        after("AfterSaveClicked", &Z::AfterSaveClicked);
        before("BeforeCancelClicked", &Z::BeforeCancelClicked);
        after("AfterCancelClicked", &Z::AfterCancelClicked);
        before("BeforeEditClicked", &Z::BeforeEditClicked);
        after("AfterEditClicked", &Z::AfterEditClicked);
        before("BeforeDeleteClicked", &Z::BeforeDeleteClicked);
        after("AfterDeleteClicked", &Z::AfterDeleteClicked);
        before("BeforeNextClicked", &Z::BeforeNextClicked);
        after("AfterNextClicked", &Z::AfterNextClicked);
        before("BeforePreviousClicked", &Z::BeforePreviousClicked);
        after("AfterPreviousClicked", &Z::AfterPreviousClicked);
        before("BeforeTopClicked", &Z::BeforeTopClicked);
        after("AfterTopClicked", &Z::AfterTopClicked);
        before("BeforeBottomClicked", &Z::BeforeBottomClicked);
        after("AfterBottomClicked", &Z::AfterBottomClicked);
        before("BeforeFindClicked", &Z::BeforeFindClicked);
        after("AfterFindClicked", &Z::AfterFindClicked);
        before("BeforePrintClicked", &Z::BeforePrintClicked);
        after("AfterPrintClicked", &Z::AfterPrintClicked);
        before("BeforeCloseClicked", &Z::BeforeCloseClicked);
        after("AfterCloseClicked", &Z::AfterCloseClicked);
        QObject::connect(control, &Z::FindColumnChanged, control, [this](const QString& name) {
            events.append(QStringLiteral("FindColumnChanged(%1)").arg(name));
        });
    }

    QTemporaryDir folder;
    QString databaseFile;
    dlg::ScriptedDialogs dialogs;
    std::shared_ptr<host::AmbientProperties> ambient = std::make_shared<host::AmbientProperties>();
    QWidget form;
    ZorvantDataObject* navigator = nullptr;
    QStringList events;
    QStringList veto;
};
