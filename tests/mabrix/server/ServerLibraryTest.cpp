// The library on a database server (the private PostgreSQL server of the
// tests), named by the setting Library/DataSource: the first start makes its
// tables, the window catalogues, finds, filters, sorts and exports on it as on
// the local file, and programs cataloguing at once all end complete.
#include "../LibraryTestKit.h"
#include "FakeMountTable.h"
#include "PostgresServer.h"
#include "browser/frmMabrix.h"
#include "catalogue/DiscRecorder.h"
#include "dialogs/ScriptedDialogs.h"
#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"
#include "startup/LibraryLocation.h"
#include "startup/LibraryOpening.h"
#include "startup/LibrarySchema.h"
#include "widgets/DriveList.h"
#include "widgets/FlexGrid.h"
#include "widgets/MountedVolumes.h"
#include "widgets/StatusBar.h"

#include <QAction>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

using mabrixtest::SettingsFile;

// (column name, whether the server numbers it) of each column of a table, in order.
using ColumnList = QList<QPair<QString, bool>>;

// Each test starts with both library tables dropped. The program's settings file names the shared
// server, its user and its password, so LibraryOpening reaches the server rather than a local
// file.
class ServerLibrary : public ::testing::Test
{
protected:
    void SetUp() override
    {
        try {
            // shared() throws when no server can be provided. GTEST_SKIP inside SetUp ends SetUp,
            // and the test body is skipped rather than failed.
            server_ = &zvtest::PostgresServer::shared();
        } catch (const std::exception& error) {
            GTEST_SKIP() << error.what();
        }
        // Dropping both tables means every test begins on a database where the first opening must
        // create them.
        server_->runAsSuperuser(
            QStringLiteral("DROP TABLE IF EXISTS Softwares; DROP TABLE IF EXISTS cdTitles;"));
        QSettings ini(ProgramSettings::filePath(), QSettings::IniFormat);
        ini.setValue(QLatin1String(LibraryLocation::DataSourceSetting), server_->connectionText());
        ini.setValue(QLatin1String(LibraryLocation::UserSetting), server_->user());
        ini.setValue(QLatin1String(LibraryLocation::PasswordSetting), server_->password());
    }

    // A connection of our own, past the program's opening.
    std::unique_ptr<rec::Connection> look() const
    {
        // Each call opens a fresh connection, independent of any connection the program holds.
        auto connection = std::make_unique<rec::Connection>();
        connection->Open(server_->connectionText(), server_->user(), server_->password());
        return connection;
    }

    // This reads information_schema in ordinal order. The table name is matched exactly as passed,
    // so callers pass the lower-case names the server stores for unquoted identifiers. An
    // is_identity value of "YES" marks a key the server numbers itself.
    ColumnList columnsOf(const QString& table) const
    {
        ColumnList columns;
        auto rows = look()->driver().query(
            QStringLiteral("SELECT column_name, is_identity FROM information_schema.columns "
                           "WHERE table_schema = current_schema() AND table_name = ? "
                           "ORDER BY ordinal_position"),
            { table });
        while (rows->next())
            columns.append({ rows->value(0).toString(), rows->value(1).toString() == "YES" });
        return columns;
    }

    qint64 count(const QString& sql, const QVariantList& params = {}) const
    {
        auto rows = look()->driver().query(sql, params);
        // -1 marks a query that returned no row, which no real COUNT gives.
        return rows->next() ? rows->integer(0) : -1;
    }

    SettingsFile settings_;
    zvtest::PostgresServer* server_ = nullptr;
};

// On a freshly created cdTitles table, the first inserted title must come back with key 1, which
// shows the server numbers the key.
TEST_F(ServerLibrary, TheFirstOpeningMakesBothTablesWithServerNumberedKeys)
{
    {
        rec::Connection connection;
        LibraryOpening::open(connection, nullptr);
        auto inserted = connection.driver().query(
            QLatin1String(LibrarySchema::InsertTitle), { QStringLiteral("FIRST") });
        ASSERT_TRUE(inserted->next());
        EXPECT_EQ(inserted->integer(0), 1);
    }
    // Only the two key columns are identity columns. The foreign key cdtitleid in softwares is a
    // plain column.
    EXPECT_EQ(columnsOf(QStringLiteral("cdtitles")),
        (ColumnList { { "cdtitleid", true }, { "title", false } }));
    EXPECT_EQ(columnsOf(QStringLiteral("softwares")),
        (ColumnList { { "softwareid", true }, { "cdtitleid", false }, { "software name", false },
            { "path", false } }));

    // Later openings find the tables and keep what they hold.
    rec::Connection again;
    // A second opening on the existing tables must neither recreate nor empty them, so the one
    // title remains.
    LibraryOpening::open(again, nullptr);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cdTitles")), 1);
}

// Only cdTitles is created by hand. The opening must throw an error naming the half-made library,
// and must not add Softwares.
TEST_F(ServerLibrary, ADatabaseHoldingOnlyOneOfTheTablesIsReportedAndLeftAlone)
{
    look()->Execute(QStringLiteral("CREATE TABLE cdTitles (CDTitleID INTEGER, Title TEXT)"));
    rec::Connection connection;
    try {
        LibraryOpening::open(connection, nullptr);
        ADD_FAILURE() << "opened a library without its Softwares table";
    } catch (const rec::Error& error) {
        EXPECT_TRUE(error.description().contains(QStringLiteral("only one of the tables")))
            << qPrintable(error.description());
    }
    EXPECT_TRUE(columnsOf(QStringLiteral("softwares")).isEmpty());
}

TEST_F(ServerLibrary, TheWindowCataloguesFindsFiltersSortsAndExportsAsOnTheLocalFile)
{
    QTemporaryDir folder;
    const QString tree = folder.filePath(QStringLiteral("disc"));
    mabrixtest::makeTree(tree,
        { QStringLiteral("NOTES.TXT"), QStringLiteral("ALPHA.EXE"), QStringLiteral("SUB/BETA.BAT"),
            QStringLiteral("SUB/PICTURE.PNG") });
    // The fake mount table is set before frmMabrix is built and cleared right after, so only this
    // window reads it.
    zvtest::FakeMountTable mounts;
    wdg::MountedVolumes::setTableForNewInstances(mounts.path());
    dlg::ScriptedDialogs dialogs;
    dialogs.install();
    auto window = std::make_unique<frmMabrix>();
    wdg::MountedVolumes::setTableForNewInstances({});
    auto* grid = window->findChild<wdg::FlexGrid*>(QStringLiteral("grdSoftwares"));
    ASSERT_NE(grid, nullptr);
    window->findChild<wdg::DriveList*>(QStringLiteral("Drive1"))
        ->setDrives({ wdg::DriveInfo::fromRoot(tree, QStringLiteral("SERVERDISC")) });

    QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("cmdUPdate")), Qt::LeftButton);
    // If any dialog appeared during the update, the test fails and prints that dialog's prompt.
    ASSERT_TRUE(dialogs.shown().isEmpty()) << qPrintable(dialogs.shown().first().prompt);
    EXPECT_EQ(window->findChild<wdg::StatusBar*>(QStringLiteral("StBar"))->panelText(1),
        QStringLiteral("The CD Volume Updation Completed Successfully"));
    // The tree holds four files, but only NOTES.TXT, ALPHA.EXE and SUB/BETA.BAT become rows;
    // PICTURE.PNG is not recorded. That also gives 4 grid rows: one header plus three.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Softwares s JOIN cdTitles t ON "
                                   "s.cdtitleid = t.CDTitleID WHERE t.Title = ?"),
                  { QStringLiteral("SERVERDISC") }),
        3);

    rec::Recordset& rows = window->adoSoftwares().recordset();
    const int name = rows.fieldIndex(QStringLiteral("software name"));
    const int path = rows.fieldIndex(QStringLiteral("Path"));
    ASSERT_GE(name, 0);
    ASSERT_GE(path, 0);
    // Row 0 is the header, so names are read from row 1 on.
    const auto namesShown = [&] {
        QStringList names;
        for (int row = 1; row < grid->Rows(); ++row)
            names << grid->TextMatrix(row, name);
        return names;
    };
    ASSERT_EQ(grid->Rows(), 4);
    // Column 1 shows the disc title.
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("SERVERDISC"));

    const auto trigger = [&](const char* action) {
        window->findChild<QAction*>(QLatin1String(action))->trigger();
    };
    // The current column chooses the field that Sort, Find and Filter act on.
    grid->setCurrentIndex(grid->model()->index(0, name));
    trigger("mnuSort");
    EXPECT_EQ(namesShown(), (QStringList { "ALPHA", "BETA", "NOTES" }));

    grid->setCurrentIndex(grid->model()->index(0, name));
    // The reply is queued before Find is triggered. "ote" matches inside NOTES and moves the
    // recordset's current row to it.
    dialogs.typeText(QStringLiteral("ote"));
    trigger("mnuFind");
    EXPECT_EQ(rows.Fields(name).Value().toString(), QStringLiteral("NOTES"));

    grid->setCurrentIndex(grid->model()->index(0, path));
    // Filtering the Path column on the SUB folder leaves only BETA.
    dialogs.typeText(tree + QStringLiteral("/SUB"));
    trigger("mnuFilter");
    EXPECT_EQ(namesShown(), (QStringList { "BETA" }));

    const QString exported = folder.filePath(QStringLiteral("library.csv"));
    dialogs.chooseFile(exported);
    QTest::mouseClick(
        window->findChild<QPushButton*>(QStringLiteral("cmdExportCSV")), Qt::LeftButton);
    QFile file(exported);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The export holds a header line plus the single filtered row. Its last field is the folder,
    // tree + "/SUB", not the file's full path.
    const QStringList lines
        = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(",SERVERDISC,BETA,") + tree + "/SUB"))
        << qPrintable(lines[1]);

    // Clearing the filter brings back the header and all three rows. Having no pending replies
    // shows that every scripted answer was used.
    trigger("mnuClearFilter");
    EXPECT_EQ(grid->Rows(), 4);
    EXPECT_EQ(dialogs.pendingReplies(), 0);
}

// Returns -1 if waitpid fails or the child did not exit normally, for example if a signal killed
// it.
int exitCodeOf(pid_t child)
{
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// These codes differ from the 1 a child returns on a rec::Error and from the -1 of exitCodeOf.
constexpr int recordedCode = 10;
constexpr int titleTakenCode = 11;

// Three programs start at once on the empty database and each records a disc:
// the tables are made once, the two different discs are recorded whole, and of
// the two that bear the same title only one is.
TEST_F(ServerLibrary, ProgramsCataloguingAtOnceAllEndCompleteAndATitleIsRecordedOnce)
{
    // Each disc gets 2000 rows with the same path, enough to keep the three programs writing at
    // the same time.
    constexpr int filesPerDisc = 2000;
    DiscEntries entries;
    for (int file = 0; file < filesPerDisc; ++file)
        entries.push_back({ QStringLiteral("P%1").arg(file), QStringLiteral("/media/disc/F") });
    const std::array<QString, 3> titles { QStringLiteral("DISC A"), QStringLiteral("DISC B"),
        QStringLiteral("DISC A") };

    std::array<pid_t, 3> programs {};
    // Each forked child opens the library on the empty database by itself, so all three race to
    // create the tables and then to record a disc. The child ends with _exit, which skips the test
    // process's exit handlers and does not flush stdio; that is why stderr is flushed first.
    for (std::size_t i = 0; i < programs.size(); ++i) {
        programs[i] = ::fork();
        ASSERT_GE(programs[i], 0);
        if (programs[i] == 0) {
            int code = 1;
            try {
                rec::Connection connection;
                LibraryOpening::open(connection, nullptr);
                const auto outcome
                    = DiscRecorder(connection).record(titles[i], entries, [] { return true; });
                code = outcome == DiscRecorder::Outcome::Recorded ? recordedCode : titleTakenCode;
            } catch (const rec::Error& error) {
                std::fprintf(stderr, "%s\n", qPrintable(error.description()));
            }
            std::fflush(stderr);
            ::_exit(code);
        }
    }
    std::array<int, 3> codes {};
    // The codes are collected in fork order, so codes[i] belongs to titles[i].
    std::transform(programs.begin(), programs.end(), codes.begin(), exitCodeOf);
    EXPECT_EQ(codes[1], recordedCode);
    // Either DISC A program may win, so the two codes are sorted before they are compared.
    std::array<int, 2> sameTitle { codes[0], codes[2] };
    std::sort(sameTitle.begin(), sameTitle.end());
    EXPECT_EQ(sameTitle, (std::array<int, 2> { recordedCode, titleTakenCode }));

    // Each title must have exactly one row and 2000 software rows.
    for (const QString& title : { QStringLiteral("DISC A"), QStringLiteral("DISC B") }) {
        EXPECT_EQ(
            count(QStringLiteral("SELECT COUNT(*) FROM cdTitles WHERE Title = ?"), { title }), 1)
            << qPrintable(title);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Softwares s JOIN cdTitles t ON "
                                       "s.cdtitleid = t.CDTitleID WHERE t.Title = ?"),
                      { title }),
            filesPerDisc)
            << qPrintable(title);
    }
    // A total of 4000 rows shows that the program refused DISC A left no rows behind.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM Softwares")), 2 * filesPerDisc);
}

} // namespace
