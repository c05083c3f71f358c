#include "startup/LibraryHealth.h"
#include "../LibraryTestKit.h"
#include "OdbcSandbox.h"
#include "datasource/DataSourceStore.h"
#include "dialogs/ScriptedDialogs.h"
#include "recordset/DataControl.h"
#include "recordset/Error.h"
#include "startup/LibraryAddress.h"
#include "startup/LibraryCheck.h"
#include "startup/LibraryLocation.h"
#include "startup/LibraryOpening.h"
#include "startup/LibrarySchema.h"
#include "startup/ProgramSettings.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// How the library is opened: alone, or as the program's start does, its rows
// read on worker threads meanwhile and taken by the main window's data control.
struct WayToOpen
{
    const char* name;
    void (*open)(rec::DataControl& control);
    bool readsRows;
};

const WayToOpen waysToOpen[] = {
    { "Alone",
        [](rec::DataControl& control) { LibraryOpening::open(control.connection(), nullptr); },
        false },
    { "WithItsRowsReadAhead",
        [](rec::DataControl& control) {
            control.setConnectionString(LibraryAddress::current().connectionText());
            control.setRecordSource(QLatin1String(LibrarySchema::SelectAllSoftwares));
            LibraryOpening::readAhead(control.RecordSource());
            // One box either way, as the window gives it: the finding once the
            // rows are in (and checked), or why they could not be read.
            auto tell = [](const LibraryOpening::Finding& finding) {
                LibraryOpening::tell(finding, nullptr);
            };
            try {
                const LibraryOpening::Finding finding = LibraryOpening::openAndRead(control);
                tell(finding);
                if (!finding.uncheckedFile.isEmpty()) {
                    LibraryCheck check(control.connection());
                    QObject::connect(&check, &LibraryCheck::heeded, tell);
                    check.start(finding.uncheckedFile);
                    check.finish();
                }
            } catch (const rec::Error& error) {
                // The rows of a damaged library may fail to read once it is open.
                // Whether it opened is what the tests look at.
                if (control.connection().State() != rec::StateOpen)
                    throw;
                dlg::Dialogs::current().message(
                    nullptr, { error.description(), dlg::Buttons::Ok, dlg::Icon::Critical, {} });
            }
        },
        true },
};

// Library files as an unlucky user may be left with, each behind the program's
// data source, opened as the main window opens it.
class LibraryHealthTest : public ::testing::TestWithParam<WayToOpen>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sandbox.isValid()) << qPrintable(sandbox.error());
        dialogs.install();
        ProgramSettings::setFilePath(sandbox.folder() + QStringLiteral("/Mabrix.ini"));
        library = mabrixtest::makeLibrary(sandbox.folder());
        // Enough rows to fill a few hundred pages, so a cut lands inside the table.
        mabrixtest::execute(library,
            QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('Disc One');"
                           "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                           "WHERE i < 5000) INSERT INTO Softwares (cdtitleid, \"software name\", "
                           "Path) SELECT 1, 'program ' || i, '/cd/folder ' || i FROM n"));
        ASSERT_TRUE(ds::DataSourceStore::registerDataSource(
            QLatin1String(LibraryLocation::DataSourceName), QStringLiteral("SQLite3"),
            { { QStringLiteral("DBQ"), library }, { QStringLiteral("Database"), library } }))
            << qPrintable(ds::DataSourceStore::lastError());
    }

    void TearDown() override { ProgramSettings::setFilePath({}); }

    void cutInHalf()
    {
        QFile file(library);
        ASSERT_TRUE(file.resize(file.size() / 2));
    }

    void openLibrary() { GetParam().open(control); }

    zvtest::OdbcSandbox sandbox;
    dlg::ScriptedDialogs dialogs;
    QString library;
    rec::DataControl control;
    rec::Connection& connection = control.connection();
};

INSTANTIATE_TEST_SUITE_P(Ways, LibraryHealthTest, ::testing::ValuesIn(waysToOpen),
    [](const ::testing::TestParamInfo<WayToOpen>& info) { return std::string(info.param.name); });

TEST_P(LibraryHealthTest, SoundLibraryOpensForWritingWithoutABox)
{
    openLibrary();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_TRUE(LibraryHealth::isKnownSound(library));
    if (GetParam().readsRows) {
        EXPECT_EQ(control.recordset().RecordCount(), 5000);
    }
    EXPECT_EQ(connection.Execute(QStringLiteral("DELETE FROM Softwares WHERE SoftwareID = 1")), 1);
}

TEST_P(LibraryHealthTest, LibraryWithItsEndCutOffIsReportedAndOpenedReadOnly)
{
    cutInHalf();
    const LibraryHealth health = LibraryHealth::examine(library);
    EXPECT_EQ(health.state(), LibraryHealth::State::Damaged);
    dialogs.pressButton(dlg::Answer::Ok);

    openLibrary();

    // One box, naming the file and the damage: the read-only notice, or (rows
    // that cannot be read even so) the failure with the damage as its cause.
    ASSERT_EQ(dialogs.shown().size(), 1);
    const QString told = dialogs.shown().first().prompt;
    EXPECT_TRUE(told.startsWith(health.damage())) << qPrintable(told);
    EXPECT_TRUE(told.contains(library)) << qPrintable(told);
    if (told == health.message())
        EXPECT_EQ(dialogs.shown().first().icon, dlg::Icon::Exclamation);
    else
        EXPECT_TRUE(GetParam().readsRows) << "only reading the rows can fail";
    EXPECT_EQ(connection.Mode(), rec::ModeRead);
    EXPECT_THROW(connection.Execute(QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('x')")),
        rec::Error);
}

// Damage that reading the rows does not meet: the rows may show, but the
// library is still found damaged and opened read-only.
TEST_P(LibraryHealthTest, DamageOutsideTheRowsIsFoundAndTheLibraryOpenedReadOnly)
{
    mabrixtest::spoilAnIndexTheRowsDoNotUse(library);
    const LibraryHealth health = LibraryHealth::examine(library);
    ASSERT_EQ(health.state(), LibraryHealth::State::Damaged);
    // SQLite finds hundreds of problems here, a line each: the first three are
    // named and the rest counted, so that the box fits on the screen.
    EXPECT_FALSE(health.message().contains(QLatin1Char('\n'))) << qPrintable(health.message());
    EXPECT_EQ(health.damage().count(QStringLiteral("Page ")), 3) << qPrintable(health.damage());
    EXPECT_TRUE(health.damage().contains(QStringLiteral(" more)"))) << qPrintable(health.damage());
    dialogs.pressButton(dlg::Answer::Ok);

    openLibrary();

    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().prompt, health.message());
    if (GetParam().readsRows) {
        EXPECT_EQ(control.recordset().RecordCount(), 5000);
    }
    EXPECT_EQ(connection.Mode(), rec::ModeRead);
    EXPECT_THROW(connection.Execute(QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('x')")),
        rec::Error);
    EXPECT_FALSE(LibraryHealth::isKnownSound(library));
}

// A file system on which nothing can be removed, as in a folder the user may
// not write (which root could write all the same).
class UndeletableFiles
{
public:
    UndeletableFiles()
        : original_(sqlite3_vfs_find(nullptr))
        , shim_(*original_)
    {
        shim_.zName = "undeletable";
        shim_.xDelete = [](sqlite3_vfs*, const char*, int) { return SQLITE_IOERR_DELETE; };
        sqlite3_vfs_register(&shim_, 1);
    }
    ~UndeletableFiles()
    {
        sqlite3_vfs_register(original_, 1);
        sqlite3_vfs_unregister(&shim_);
    }

private:
    sqlite3_vfs* original_;
    sqlite3_vfs shim_;
};

// Leaves the library as a program killed halfway through a large change does:
// the pages it changed written, the old ones in the journal.
void interruptAChange(const QString& library)
{
    const QString copy = library + QStringLiteral(".copy");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(library.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                  "PRAGMA cache_size = 2; BEGIN; UPDATE Softwares SET Path = Path || '/changed';",
                  nullptr, nullptr, nullptr),
        SQLITE_OK);
    ASSERT_TRUE(QFile::copy(library, copy));
    ASSERT_TRUE(
        QFile::copy(library + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(QFile::remove(library));
    ASSERT_TRUE(QFile::rename(copy, library));
    ASSERT_TRUE(
        QFile::rename(copy + QStringLiteral("-journal"), library + QStringLiteral("-journal")));
}

TEST_P(LibraryHealthTest, JournalThatCannotBeRolledBackIsNamedAndNothingOpens)
{
    interruptAChange(library);
    const UndeletableFiles undeletable;

    const LibraryHealth health = LibraryHealth::examine(library);
    EXPECT_EQ(health.state(), LibraryHealth::State::StuckJournal);
    try {
        openLibrary();
        ADD_FAILURE() << "opened";
    } catch (const rec::Error& error) {
        EXPECT_EQ(error.description(), health.message());
        EXPECT_TRUE(error.description().contains(library + QStringLiteral("-journal")))
            << qPrintable(error.description());
        EXPECT_TRUE(error.description().contains(QStringLiteral("cannot be rolled back")));
        EXPECT_TRUE(error.description().contains(QStringLiteral("cannot be written")));
    }
    EXPECT_EQ(connection.State(), rec::StateClosed);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// Once the folder can be written again, the change is rolled back and the
// library is whole.
TEST_P(LibraryHealthTest, JournalIsRolledBackWhereItCanBe)
{
    interruptAChange(library);
    openLibrary();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(connection.State(), rec::StateOpen);
    EXPECT_FALSE(QFile::exists(library + QStringLiteral("-journal")));
    EXPECT_EQ(mabrixtest::rows(library,
                  QStringLiteral("SELECT COUNT(*) FROM Softwares WHERE Path LIKE '%changed'")),
        (QList<QVariantList> { { 0 } }));
}

} // namespace
