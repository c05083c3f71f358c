#include "LibraryRecordset.h"
#include "recordset/DataControl.h"
#include "recordset/Error.h"

using namespace rec;

using ConnectionTest = LibraryRecordset;

TEST_F(ConnectionTest, ConnectionTextsThatOpenTheFileDirectly)
{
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
        EXPECT_EQ(connection.State(), StateClosed);
    }
}

TEST_F(ConnectionTest, OpenWithoutTextUsesTheConnectionStringProperty)
{
    Connection connection;
    connection.setConnectionString(fixture::connectionTextFor(file_));
    connection.Open();
    EXPECT_THROW(connection.Open(), Error);
    EXPECT_THROW(connection.setConnectionString(QString()), Error);
}

TEST_F(ConnectionTest, DataControlRefreshReopensAndDropsFilterAndSort)
{
    DataControl control;
    control.setConnectionString(fixture::connectionTextFor(file_));
    control.setRecordSource(QStringLiteral("Select * from Softwares"));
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
    control.Refresh();
    EXPECT_EQ(rs.RecordCount(), 9);
    EXPECT_TRUE(rs.Filter().isEmpty());
    EXPECT_TRUE(rs.Sort().isEmpty());
}
