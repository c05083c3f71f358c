// Two programs cataloguing into one library: real processes on one library file
// (and on the private PostgreSQL server), and a window's Update meeting another
// program's lock.
#include "CatalogueRig.h"
#include "PostgresServer.h"
#include "catalogue/DiscRecorder.h"
#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "recordset/Error.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

using namespace mabrixtest;

// A pipe that lets one process wait for a byte from another.
class Signal
{
public:
    Signal() { ends_ok_ = ::pipe(ends_.data()) == 0; }
    ~Signal()
    {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    bool valid() const { return ends_ok_; }
    void send(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            (void)!::write(ends_[1], "x", 1);
    }
    bool wait(int count = 1)
    {
        char byte = 0;
        for (int i = 0; i < count; ++i) {
            if (::read(ends_[0], &byte, 1) != 1)
                return false;
        }
        return true;
    }

private:
    std::array<int, 2> ends_ {};
    bool ends_ok_ = false;
};

int waitForExit(pid_t child)
{
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

// Where a library lives for the test: its connection text and credentials.
struct LibraryAddress
{
    QString connectionText;
    QString user;
    QString password;
};

enum class Engine { SqliteFile, Postgres };

std::string engineName(const ::testing::TestParamInfo<Engine>& info)
{
    return info.param == Engine::SqliteFile ? "SqliteFile" : "Postgres";
}

// A library on either engine, emptied for each test.
class EngineLibrary : public ::testing::TestWithParam<Engine>
{
protected:
    LibraryAddress prepareLibrary()
    {
        if (GetParam() == Engine::SqliteFile)
            return { QStringLiteral("Data Source=") + makeLibrary(folder_.path()), {}, {} };
        const zvtest::PostgresServer& server = zvtest::PostgresServer::shared();
        const LibraryAddress address { server.connectionText(), server.user(), server.password() };
        rec::Connection connection;
        connection.Open(address.connectionText, address.user, address.password);
        for (const char* statement :
            { "DROP TABLE IF EXISTS Softwares", "DROP TABLE IF EXISTS cdTitles",
                "CREATE TABLE cdTitles (CDTitleID SERIAL PRIMARY KEY, Title TEXT)",
                "CREATE INDEX cdTitlesByTitle ON cdTitles (Title)",
                "CREATE TABLE Softwares (SoftwareID SERIAL PRIMARY KEY, cdtitleid INTEGER "
                "REFERENCES cdTitles (CDTitleID), \"software name\" TEXT, Path TEXT)" })
            connection.Execute(QLatin1String(statement));
        return address;
    }

    QTemporaryDir folder_;
};

class TwoProgramsOneTitle : public EngineLibrary
{
};

constexpr int recordedCode = 10;
constexpr int titleTakenCode = 11;
constexpr int failedCode = 12;

// Both programs have walked their disc and write it at the same moment, each
// having seen the title free: exactly one records it, whole, and the other is
// told the title is taken.
TEST_P(TwoProgramsOneTitle, OnlyOneRecordsTheTitleAndTheOtherIsRefused)
{
    LibraryAddress library;
    try {
        library = prepareLibrary();
    } catch (const std::exception& error) {
        GTEST_SKIP() << error.what();
    }
    DiscEntries entries;
    for (int file = 0; file < 2000; ++file)
        entries.push_back({ QStringLiteral("P%1").arg(file), QStringLiteral("/media/disc/F") });
    const QString title = QStringLiteral("SAME DISC");

    Signal ready;
    Signal go;
    ASSERT_TRUE(ready.valid() && go.valid());
    std::array<pid_t, 2> programs {};
    for (pid_t& program : programs) {
        program = ::fork();
        ASSERT_GE(program, 0);
        if (program == 0) {
            int code = failedCode;
            try {
                rec::Connection connection;
                connection.Open(library.connectionText, library.user, library.password);
                ready.send();
                go.wait();
                DiscRecorder recorder(connection);
                const auto outcome = recorder.record(title, entries, [] { return true; });
                code = outcome == DiscRecorder::Outcome::Recorded ? recordedCode : titleTakenCode;
            } catch (const rec::Error& error) {
                std::fprintf(stderr, "%s\n", qPrintable(error.description()));
            }
            std::fflush(stderr);
            ::_exit(code);
        }
    }
    ASSERT_TRUE(ready.wait(2));
    go.send(2);
    std::array<int, 2> codes { waitForExit(programs[0]), waitForExit(programs[1]) };
    std::sort(codes.begin(), codes.end());
    EXPECT_EQ(codes, (std::array<int, 2> { recordedCode, titleTakenCode }));

    rec::Connection connection;
    connection.Open(library.connectionText, library.user, library.password);
    auto titles = connection.driver().query(
        QStringLiteral("SELECT CDTitleID FROM cdTitles WHERE Title = ?"), { title });
    ASSERT_TRUE(titles->next());
    const qint64 key = titles->integer(0);
    EXPECT_FALSE(titles->next()) << "the title was recorded twice";
    auto counts = connection.driver().query(
        QStringLiteral("SELECT COUNT(*), SUM(CASE WHEN cdtitleid = ? THEN 1 ELSE 0 END) "
                       "FROM Softwares"),
        { key });
    ASSERT_TRUE(counts->next());
    EXPECT_EQ(counts->integer(0), 2000);
    EXPECT_EQ(counts->integer(1), 2000);
}

INSTANTIATE_TEST_SUITE_P(Engines, TwoProgramsOneTitle,
    ::testing::Values(Engine::SqliteFile, Engine::Postgres), engineName);

class UpdateAmongColleagues : public EngineLibrary
{
};

// Another program records a disc while this one's grid shows the library: this
// program's Update then shows that disc too, beside its own, as a re-read
// would, without reading the rows it already holds again.
TEST_P(UpdateAmongColleagues, TheGridShowsTheRowsOthersRecordedMeanwhile)
{
    LibraryAddress library;
    try {
        library = prepareLibrary();
    } catch (const std::exception& error) {
        GTEST_SKIP() << error.what();
    }
    CatalogueRig rig;
    rig.adoSoftwares.connection().Close();
    rig.adoSoftwares.connection().Open(library.connectionText, library.user, library.password);
    rig.adoSoftwares.Refresh();
    makeTree(rig.tree, { QStringLiteral("MINE.EXE") });
    rig.insertDisc();
    rig.pressUpdate(QStringLiteral("Before"));
    rec::Recordset& shown = rig.adoSoftwares.recordset();
    ASSERT_EQ(shown.RecordCount(), 1);
    int fetches = 0;
    QObject::connect(&shown, &rec::Recordset::fetchComplete, [&fetches] { ++fetches; });

    {
        rec::Connection colleague;
        colleague.Open(library.connectionText, library.user, library.password);
        DiscEntries theirs;
        for (const char* name : { "THEIRS1", "THEIRS2", "THEIRS3" })
            theirs.push_back({ QString::fromLatin1(name), QStringLiteral("/their/disc") });
        ASSERT_EQ(DiscRecorder(colleague).record(
                      QStringLiteral("Colleague"), theirs, [] { return false; }),
            DiscRecorder::Outcome::Recorded);
    }
    rig.pressUpdate(QStringLiteral("After"));

    EXPECT_EQ(fetches, 0);
    rec::Recordset reread;
    reread.Open(QStringLiteral("Select * from Softwares order by SoftwareID"),
        &rig.adoSoftwares.connection());
    EXPECT_EQ(shownRows(shown), shownRows(reread));
    EXPECT_EQ(shown.RecordCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, UpdateAmongColleagues,
    ::testing::Values(Engine::SqliteFile, Engine::Postgres), engineName);

// Holds the library's write lock from another process for a while, as a second
// program writing a large disc does.
class LockHolder
{
public:
    LockHolder(const QString& library, int holdMs)
    {
        Signal locked;
        child_ = ::fork();
        if (child_ == 0) {
            sqlite3* db = nullptr;
            int code = 1;
            if (sqlite3_open(library.toUtf8().constData(), &db) == SQLITE_OK
                && sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
                locked.send();
                ::usleep(useconds_t(holdMs) * 1000);
                code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK ? 0 : 1;
            }
            sqlite3_close(db);
            ::_exit(code);
        }
        holding_ = child_ > 0 && locked.wait();
    }
    ~LockHolder()
    {
        if (child_ > 0)
            waitForExit(child_);
    }
    bool holding() const { return holding_; }

private:
    pid_t child_ = -1;
    bool holding_ = false;
};

struct WaitCase
{
    const char* name;
    bool userCancels;
    bool recorded;
    const char* status;
};

class UpdateMeetingALock : public ::testing::TestWithParam<WaitCase>
{
};

// Shorter than the engine's usual wait: the Update still waits in short steps,
// saying so and asking whether to go on at each one, instead of one long wait
// that tells nothing and hears no Cancel.
constexpr int lockHeldMs = 1500;

TEST_P(UpdateMeetingALock, WaitsSayingSoUntilTheLockGoesOrTheUserCancels)
{
    const WaitCase& c = GetParam();
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("A.EXE"), QStringLiteral("SUB/B.EXE") });
    rig.insertDisc();
    rig.log.cancelWhileWaiting = c.userCancels;
    const LockHolder otherProgram(rig.library, lockHeldMs);
    ASSERT_TRUE(otherProgram.holding());

    rig.pressUpdate(QStringLiteral("WAITED"));

    EXPECT_GE(rig.log.waits, c.userCancels ? 1 : 3);
    EXPECT_EQ(rig.log.waitingNotice, UpdateCommand::waitingText());
    EXPECT_EQ(titleRows(rig.library).size(), c.recorded ? 1 : 0);
    EXPECT_EQ(softwareRows(rig.library).size(), c.recorded ? 2 : 0);
    EXPECT_EQ(rig.StBar.panelText(1), QLatin1String(c.status));
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, UpdateMeetingALock,
    ::testing::Values(
        WaitCase { "Waits", false, true, "The CD Volume Updation Completed Successfully" },
        WaitCase {
            "Cancels", true, false, "The CD Volume Updation Cancelled: nothing was recorded" }),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// Reading a slow disc must not keep other programs from writing to the library.
TEST(SharedLibrary, TheWalkHoldsNoLockOnTheLibrary)
{
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("A.EXE"), QStringLiteral("B.EXE") });
    rig.insertDisc();
    QString otherWrite = QStringLiteral("not tried");
    rig.log.onFile = [&](const QString& name) {
        if (name != QLatin1String("A.EXE"))
            return;
        sqlite3* db = nullptr;
        sqlite3_open(rig.library.toUtf8().constData(), &db);
        const int rc = sqlite3_exec(
            db, "INSERT INTO cdTitles (Title) VALUES ('OTHER')", nullptr, nullptr, nullptr);
        otherWrite = rc == SQLITE_OK ? QStringLiteral("ok") : QString::fromUtf8(sqlite3_errmsg(db));
        sqlite3_close(db);
    };

    rig.pressUpdate(QStringLiteral("MINE"));

    EXPECT_EQ(otherWrite, QStringLiteral("ok"));
    EXPECT_EQ(titleRows(rig.library).size(), 2);
    EXPECT_EQ(softwareRows(rig.library).size(), 2);
}

// The title was free when Update was pressed and another program recorded it
// while this one walked the disc: refused like a title taken before.
TEST(SharedLibrary, ATitleTakenDuringTheWalkIsRefusedAndNothingIsWritten)
{
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("A.EXE"), QStringLiteral("B.EXE") });
    rig.insertDisc();
    rig.log.onFile = [&](const QString& name) {
        if (name == QLatin1String("A.EXE"))
            execute(rig.library, QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('RACED')"));
    };
    rig.dialogs.pressButton(dlg::Answer::Ok);

    rig.pressUpdate(QStringLiteral("RACED"));

    EXPECT_EQ(titleRows(rig.library).size(), 1);
    EXPECT_TRUE(softwareRows(rig.library).isEmpty());
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_TRUE(rig.dialogs.shown().first().prompt.startsWith(
        QStringLiteral("Sorry, This CD Volume has already been updated.")));
    EXPECT_TRUE(rig.txtVolume.text().isEmpty());
    EXPECT_EQ(rig.StBar.panelText(1),
        QStringLiteral("The CD Volume Updation Failed: nothing was recorded"));
}

} // namespace
