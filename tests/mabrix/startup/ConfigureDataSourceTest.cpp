#include "startup/ConfigureDataSource.h"
#include "../LibraryTestKit.h"
#include "OdbcSandbox.h"
#include "datasource/DataSourceStore.h"
#include "dialogs/ScriptedDialogs.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"
#include "startup/DataFolder.h"
#include "startup/LibraryLocation.h"
#include "startup/basGlobal.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <functional>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

    // The fixed text, then the cause on a line of its own.
    expectOneBox(
        QStringLiteral("DSN Failed\nThe data source \"%1\" names no driver.").arg(dataSource),
        dlg::Icon::None);
    EXPECT_TRUE(ds::DataSourceStore::readValue(dataSource, QStringLiteral("DBQ")).isEmpty());
}

// A per-user data source file that is a pipe or a link to an endless device
// would hold unixODBC's reader for good: it is not handed over, the failure
// names the file, and the file is left as it was.
TEST_F(ConfigureDataSourceTest, AnOdbcIniThatIsNoPlainFileIsNamedAndLeftAlone)
{
    mabrixtest::makeLibrary(programFolder);
    const QString file = sandbox.userDataSourceFile();
    const struct
    {
        const char* what;
        std::function<bool()> make;
    } cases[] = {
        { "pipe", [&] { return mkfifo(QFile::encodeName(file).constData(), 0600) == 0; } },
        { "link to /dev/zero", [&] { return QFile::link(QStringLiteral("/dev/zero"), file); } },
    };
    for (const auto& kind : cases) {
        SCOPED_TRACE(kind.what);
        QFile::remove(file);
        ASSERT_TRUE(kind.make());
        dialogs.clear();
        dialogs.pressButton(dlg::Answer::Ok);

        ConfigureDataSource(dataSource, driver, databasePath, ODBC_ADD_DSN);

        expectOneBox(QStringLiteral("DSN Failed\nThe file %1 cannot be read: it is not a "
                                    "regular file.")
                         .arg(file),
            dlg::Icon::None);
        EXPECT_FALSE(QFileInfo(file).isFile());
        rec::Connection connection;
        connection.setConnectionString(QStringLiteral("DSN=") + dataSource);
        try {
            connection.Open();
            ADD_FAILURE() << "opened through an unreadable data source file";
        } catch (const rec::Error& error) {
            EXPECT_TRUE(error.description().contains(file)) << qPrintable(error.description());
        }
    }
}

// An account whose home in the password database is not HOME (a service
// account, a container): the data source is registered in the file under HOME,
// where the data folder is, and unixODBC finds it there.
TEST_F(ConfigureDataSourceTest, TheDataSourceLivesInTheHomeTheDataFolderFollows)
{
    const QString home = sandbox.filePath(QStringLiteral("home-from-environment"));
    QDir().mkpath(home);
    const passwd* account = getpwuid(getuid());
    ASSERT_NE(account, nullptr);
    ASSERT_NE(QFile::decodeName(account->pw_dir), home);
    const QByteArray savedHome = qgetenv("HOME");
    const QByteArray sandboxFile = qgetenv("ODBCINI");
    const auto restore = qScopeGuard([&] {
        qputenv("HOME", savedHome);
        qputenv("ODBCINI", sandboxFile);
    });
    qputenv("HOME", QFile::encodeName(home));
    qunsetenv("ODBCINI");
    mabrixtest::makeLibrary(programFolder);
    dialogs.pressButton(dlg::Answer::Ok);

    DataFolder::pointDataSourcesAtHome(QProcessEnvironment::systemEnvironment());
    ConfigureDataSource(dataSource, driver, databasePath, ODBC_ADD_DSN);

    expectOneBox(QStringLiteral("DSN created Successfully"), dlg::Icon::None);
    const QString registered = home + QStringLiteral("/.odbc.ini");
    EXPECT_EQ(ds::DataSourceStore::userFile(), registered);
    QFile file(registered);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(dataSource.toUtf8()));
    EXPECT_EQ(ds::DataSourceStore::readValue(dataSource, QStringLiteral("DBQ")), databasePath);
    rec::Connection connection;
    connection.setConnectionString(QStringLiteral("DSN=") + dataSource);
    EXPECT_NO_THROW(connection.Open());

    // An ODBCINI set by the user is theirs to choose.
    qputenv("ODBCINI", sandboxFile);
    DataFolder::pointDataSourcesAtHome(QProcessEnvironment::systemEnvironment());
    EXPECT_EQ(qgetenv("ODBCINI"), sandboxFile);
}

} // namespace
