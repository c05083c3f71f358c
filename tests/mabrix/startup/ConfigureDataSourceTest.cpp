#include "startup/ConfigureDataSource.h"
#include "../LibraryTestKit.h"
#include "OdbcSandbox.h"
#include "datasource/DataSourceStore.h"
#include "dialogs/ScriptedDialogs.h"
#include "startup/LibraryLocation.h"
#include "startup/basGlobal.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString driver = QStringLiteral("SQLite3");

int sourcesMade = 0;

class ConfigureDataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.isValid()) << qPrintable(sandbox.error());
        dialogs.install();
        dlg::Dialogs::setApplicationTitle(QLatin1String(basGlobal::ApplicationTitle));
        programFolder = sandbox.filePath(QStringLiteral("program"));
        QDir().mkpath(programFolder);
        databasePath = LibraryLocation::DatabasePath(programFolder);
    }

    QByteArray userFile() const
    {
        QFile file(sandbox.userDataSourceFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void expectOneBox(const QString& text, dlg::Icon icon)
    {
        ASSERT_EQ(dialogs.shown().size(), 1);
        const auto& box = dialogs.shown().first();
        EXPECT_EQ(box.prompt, text);
        EXPECT_EQ(box.icon, icon);
        EXPECT_EQ(box.buttons, dlg::Buttons::Ok);
        EXPECT_EQ(box.caption, QStringLiteral("Mabrix"));
    }

    // unixODBC keeps what it read from odbc.ini for a while, keyed by section, even
    // when the file is swapped for another sandbox's: each test uses a name of its own.
    // (Data source names are limited to 32 characters.)
    const QString dataSource = QStringLiteral("Software Library %1").arg(++sourcesMade);
    zvtest::OdbcSandbox sandbox;
    dlg::ScriptedDialogs dialogs;
    QString programFolder;
    QString databasePath;
};

TEST_F(ConfigureDataSourceTest, DatabasePathIsTheProgramFolderAndTheFileName)
{
    EXPECT_EQ(LibraryLocation::DatabasePath(QStringLiteral("/opt/mabrix")),
        QStringLiteral("/opt/mabrix/Software Library.mdb"));
    // Plain concatenation: no separator is added or removed.
    EXPECT_EQ(LibraryLocation::DatabasePath(QStringLiteral("/")),
        QStringLiteral("//Software Library.mdb"));
}

TEST_F(ConfigureDataSourceTest, FirstStartWithTheLibraryRegistersItWithoutThePassword)
{
    mabrixtest::makeLibrary(programFolder);
    dialogs.pressButton(dlg::Answer::Ok);

    ConfigureDataSource(dataSource, driver, databasePath, ODBC_ADD_DSN);

    expectOneBox(QStringLiteral("DSN created Successfully"), dlg::Icon::None);
    EXPECT_EQ(ds::DataSourceStore::readValue(dataSource, QStringLiteral("DBQ")), databasePath);
    EXPECT_EQ(ds::DataSourceStore::readValue(dataSource, QStringLiteral("Database")), databasePath);
    EXPECT_EQ(
        ds::DataSourceStore::readValue(dataSource, QStringLiteral("UID")), QStringLiteral("Admin"));
    EXPECT_EQ(ds::DataSourceStore::readValue(dataSource, QStringLiteral("Driver")), driver);
    const QByteArray written = userFile();
    EXPECT_FALSE(written.contains("PWD")) << written.constData();
    EXPECT_FALSE(written.contains("mopelu")) << written.constData();
}

TEST_F(ConfigureDataSourceTest, MissingLibraryIsReportedAndNothingIsRegistered)
{
    // A folder of that name is not the library either.
    const QStringList notALibrary = { QString(), QStringLiteral("folder") };
    for (const QString& what : notALibrary) {
        if (what == QLatin1String("folder"))
            QDir().mkpath(databasePath);
        dialogs.clear();
        dialogs.pressButton(dlg::Answer::Ok);

        ConfigureDataSource(dataSource, driver, databasePath, ODBC_ADD_DSN);

        expectOneBox(QStringLiteral("Database file doesn't exist!"), dlg::Icon::Critical);
        EXPECT_TRUE(ds::DataSourceStore::readValue(dataSource, QStringLiteral("DBQ")).isEmpty());
        EXPECT_FALSE(userFile().contains("Software Library"));
    }
}

TEST_F(ConfigureDataSourceTest, ARegisteredPathIsNeverCheckedOrRewritten)
{
    // Registered for a folder the program has since left, whose file is gone.
    sandbox.addSqliteDataSource(dataSource, QStringLiteral("/elsewhere/Software Library.mdb"));
    QFile file(sandbox.userDataSourceFile());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("DBQ=/elsewhere/Software Library.mdb\n");
    file.close();
    const QByteArray before = userFile();

    ConfigureDataSource(dataSource, driver, databasePath, ODBC_ADD_DSN);

    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(userFile(), before);
}

TEST_F(ConfigureDataSourceTest, ASourceWithoutDbqCountsAsUnregistered)
{
    sandbox.addSqliteDataSource(dataSource, QStringLiteral("/elsewhere/old.mdb"));
    mabrixtest::makeLibrary(programFolder);
    dialogs.pressButton(dlg::Answer::Ok);

    ConfigureDataSource(dataSource, driver, databasePath, ODBC_ADD_DSN);

    expectOneBox(QStringLiteral("DSN created Successfully"), dlg::Icon::None);
    EXPECT_EQ(ds::DataSourceStore::readValue(dataSource, QStringLiteral("DBQ")), databasePath);
    EXPECT_EQ(ds::DataSourceStore::readValue(dataSource, QStringLiteral("Database")), databasePath);
}

TEST_F(ConfigureDataSourceTest, AnInstallerThatRefusesIsReportedAsFailed)
{
    mabrixtest::makeLibrary(programFolder);
    dialogs.pressButton(dlg::Answer::Ok);

    ConfigureDataSource(dataSource, QString(), databasePath, ODBC_ADD_DSN);

    expectOneBox(QStringLiteral("DSN Failed"), dlg::Icon::None);
    EXPECT_TRUE(ds::DataSourceStore::readValue(dataSource, QStringLiteral("DBQ")).isEmpty());
}

} // namespace
