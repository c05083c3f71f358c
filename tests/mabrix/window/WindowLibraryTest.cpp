/*
 * Exercises how the main window loads the SQLite library that WindowRig prepares, reports problems
 * with it and writes to it. The cases cover row counts and grid contents after load, a file that
 * cannot be opened or is cut short, cell edits the database refuses, and an Update that adds a
 * disc's title and software rows. Every message box goes through the rig's scripted dialogs, so a
 * test presses Ok ahead of each box it expects and then counts what was shown. The deferred-check
 * test pins an order: rows first, the integrity check after the grid's first paint, and edits and
 * writes only after that. The last tests close the connection through File Exit and run the
 * program's Main against a fresh data folder.
 */
#include "WindowRig.h"
#include "recordset/Recordset.h"
#include "startup/LibraryOpening.h"
#include "widgets/DriveList.h"
#include "widgets/FileList.h"
#include "widgets/FlexGrid.h"
#include "widgets/FolderList.h"
#include "widgets/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using mabrixtest::WindowRig;

namespace {

TEST(WindowLibrary, LoadCountsTheRowsAndShowsTitlesInColumnOne)
{
    WindowRig rig;
    rig.addSampleRows();
    rig.open();

    EXPECT_EQ(
        rig.child<QLabel>("Label2")->text(), QStringLiteral("Library Having List of 3 Records"));
    auto* grid = rig.child<wdg::FlexGrid>("grdSoftwares");
    // Four grid rows are the heading row plus the three sample rows; column 1 shows each disc's
    // title rather than its key, though its heading is the key column's name.
    ASSERT_EQ(grid->Rows(), 4);
    ASSERT_EQ(grid->Cols(), 4);
    EXPECT_EQ(grid->TextMatrix(0, 1), QStringLiteral("cdtitleid"));
    EXPECT_EQ(grid->TextMatrix(0, 2), QStringLiteral("software name"));
    EXPECT_EQ(grid->TextMatrix(0, 3), QStringLiteral("Path"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Vol-1"));
    EXPECT_EQ(grid->TextMatrix(3, 1), QStringLiteral("Vol-2"));
    EXPECT_EQ(grid->TextMatrix(3, 2), QStringLiteral("GAME"));
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
}

TEST(WindowLibrary, ALibraryThatCannotBeOpenedIsReportedAndTheGridStaysEmpty)
{
    WindowRig rig;
    {
        QFile file(rig.library);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Four kilobytes of 'x' overwrite the file, leaving no valid database header, so the open
        // fails.
        file.write(QByteArray(4096, 'x'));
    }
    rig.dialogs.pressButton(dlg::Answer::Ok);
    rig.open();

    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    const auto& box = rig.dialogs.shown().first();
    EXPECT_TRUE(box.prompt.startsWith(
        QStringLiteral("The Software Library could not be opened, so the list stays empty.\r\n")))
        << qPrintable(box.prompt);
    // The fixed first sentence with its CR LF is 68 characters, so a length above 70 means a
    // reason was appended.
    EXPECT_GT(box.prompt.size(), 70); // the reason follows
    EXPECT_EQ(box.icon, dlg::Icon::Critical);
    EXPECT_EQ(box.caption, QStringLiteral("Mabrix"));
    // One row is only the heading row, and the count line drops its number when nothing was
    // loaded.
    EXPECT_EQ(rig.child<wdg::FlexGrid>("grdSoftwares")->Rows(), 1);
    EXPECT_EQ(rig.child<QLabel>("Label2")->text(), QStringLiteral("Library"));

    // The commands on the grid name the cause rather than failing on the empty grid.
    for (const char* command : { "mnuFind", "mnuFilter", "mnuSort", "mnuClearFilter" }) {
        // Each command gets a fresh log and one pre-pressed Ok, and must show exactly one box
        // whose prompt begins with that error number and says the library is not open.
        rig.dialogs.clear();
        rig.dialogs.pressButton(dlg::Answer::Ok);
        rig.child<QAction>(command)->trigger();
        ASSERT_EQ(rig.dialogs.shown().size(), 1) << command;
        const QString prompt = rig.dialogs.shown().first().prompt;
        EXPECT_TRUE(prompt.startsWith(QStringLiteral("Error Number 3704\r\n")))
            << qPrintable(prompt);
        EXPECT_TRUE(prompt.contains(QStringLiteral("not open"))) << qPrintable(prompt);
    }
}

// A library cut short at the end: one box, naming the file and the damage,
// never a read-only notice followed by a box saying it could not be opened.
TEST(WindowLibrary, ADamagedLibraryGetsOneBoxNamingTheFileAndTheCause)
{
    WindowRig rig;
    // The recursive query inserts five thousand software rows, growing the file over many pages,
    // so halving its size cuts away stored data.
    mabrixtest::execute(rig.library,
        QStringLiteral("INSERT INTO cdTitles (Title) VALUES ('Disc One');"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 5000) INSERT INTO Softwares (cdtitleid, \"software name\", "
                       "Path) SELECT 1, 'program ' || i, '/cd/folder ' || i FROM n"));
    {
        QFile file(rig.library);
        ASSERT_TRUE(file.resize(file.size() / 2));
    }
    rig.dialogs.pressButton(dlg::Answer::Ok);
    rig.open();

    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    const QString prompt = rig.dialogs.shown().first().prompt;
    EXPECT_TRUE(prompt.contains(QStringLiteral("\"%1\" is damaged").arg(rig.library)))
        << qPrintable(prompt);
    // EXPECT_NE on the two results demands exactly one of the wordings: the prompt may neither
    // carry both nor lack both.
    EXPECT_NE(prompt.contains(QStringLiteral("could not be opened")),
        prompt.contains(QStringLiteral("read-only")))
        << qPrintable(prompt);
}

// A cell the library refuses to write is reported and shows what is stored again;
// the grid and the record set then move together as before.
TEST(WindowLibrary, ACellEditTheLibraryRefusesIsReportedAndUndone)
{
    const struct
    {
        const char* what;
        const char* preparation;
        int column;
        QVariant value;
        const char* reason;
    } cases[] = {
        { "a read-only library",
            "CREATE TRIGGER readonly BEFORE UPDATE ON Softwares BEGIN "
            "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END",
            2, QStringLiteral("CHANGED"), "readonly" },
        { "a key that is taken", "", 0, 1, "UNIQUE" },
    };
    // The first case makes every update on Softwares abort through a trigger; the second writes
    // key 1 into column 0, which the case names as a key already taken, so the unique constraint
    // refuses it.
    for (const auto& c : cases) {
        WindowRig rig;
        rig.addSampleRows();
        if (*c.preparation)
            mabrixtest::execute(rig.library, QLatin1String(c.preparation));
        rig.open();
        auto* grid = rig.child<wdg::FlexGrid>("grdSoftwares");
        rec::Recordset& rows = *grid->recordset();
        const QModelIndex cell = grid->model()->index(1, c.column);
        // Model row 1 is grid row 2 because TextMatrix counts the heading row; stored is the text
        // expected back after the refusal.
        const QString stored = grid->TextMatrix(2, c.column);
        grid->setCurrentIndex(cell);
        rig.dialogs.pressButton(dlg::Answer::Ok);

        // setData reports the refused write by returning false, and the box it raises is answered
        // by the Ok pressed just before.
        EXPECT_FALSE(grid->model()->setData(cell, c.value)) << c.what;

        ASSERT_EQ(rig.dialogs.shown().size(), 1) << c.what;
        const auto& box = rig.dialogs.shown().first();
        EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error Number "))) << c.what;
        EXPECT_TRUE(box.prompt.contains(QLatin1String(c.reason))) << qPrintable(box.prompt);
        EXPECT_EQ(box.icon, dlg::Icon::Exclamation) << c.what;
        EXPECT_EQ(grid->TextMatrix(2, c.column), stored) << c.what;
        EXPECT_EQ(rows.EditMode(), rec::EditNone) << c.what;

        // Moving the current cell must move the record set's current row with it and raise no
        // further box, showing the failed edit left nothing pending.
        grid->setCurrentIndex(grid->model()->index(2, 2));
        EXPECT_EQ(rows.currentViewRow(), 2) << c.what;
        grid->setCurrentIndex(grid->model()->index(0, 2));
        EXPECT_EQ(rows.currentViewRow(), 0) << c.what;
        EXPECT_EQ(rig.dialogs.shown().size(), 1) << c.what;
    }
}

TEST(WindowLibrary, UpdateAddsTheDiscToTheGridButNotToTheCountLine)
{
    WindowRig rig;
    rig.addSampleRows();
    mabrixtest::makeTree(rig.tree,
        { QStringLiteral("A.EXE"), QStringLiteral("B.DOC"), QStringLiteral("SUB/X.BAT") });
    frmMabrix& window = rig.open();
    auto* drives = rig.child<wdg::DriveList>("Drive1");
    drives->setDrives({ wdg::DriveInfo::fromRoot(rig.tree, QStringLiteral("MYDISC")) });
    EXPECT_EQ(rig.child<QLineEdit>("txtVolume")->text(), QStringLiteral("MYDISC"));
    EXPECT_EQ(rig.child<wdg::FolderList>("drDirs")->Path(), rig.tree);
    EXPECT_EQ(rig.child<wdg::FileList>("flFiles")->ListCount(), 2);

    QTest::mouseClick(rig.child<QPushButton>("cmdUPdate"), Qt::LeftButton);

    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    EXPECT_EQ(rig.child<wdg::StatusBar>("StBar")->panelText(1),
        QStringLiteral("The CD Volume Updation Completed Successfully"));
    // The count line still reads 3 because it is set when the library loads, not after an Update.
    EXPECT_EQ(
        rig.child<QLabel>("Label2")->text(), QStringLiteral("Library Having List of 3 Records"));
    auto* grid = rig.child<wdg::FlexGrid>("grdSoftwares");
    // Six rows are the heading, the three sample rows and two new ones, A from the root and X from
    // SUB; B.DOC adds no row, and names are stored without their extension.
    ASSERT_EQ(grid->Rows(), 6);
    EXPECT_EQ(grid->TextMatrix(4, 1), QStringLiteral("MYDISC"));
    EXPECT_EQ(grid->TextMatrix(4, 2), QStringLiteral("A"));
    // The root folder is recorded under the drive list's name for it, with the label in brackets,
    // while a subfolder keeps its plain path.
    EXPECT_EQ(grid->TextMatrix(4, 3), rig.tree + QStringLiteral(" [MYDISC]"));
    EXPECT_EQ(grid->TextMatrix(5, 2), QStringLiteral("X"));
    EXPECT_EQ(grid->TextMatrix(5, 3), rig.tree + QStringLiteral("/SUB"));

    // The new key is the one the engine gave the disc's own row.
    const auto titles = mabrixtest::titleRows(rig.library);
    // Each title row holds its key first and its title second; the last software row must carry
    // the key of the third title, the disc just added.
    ASSERT_EQ(titles.size(), 3);
    EXPECT_EQ(titles[2][1].toString(), QStringLiteral("MYDISC"));
    EXPECT_EQ(mabrixtest::softwareRows(rig.library).last()[0], titles[2][0]);
    EXPECT_TRUE(window.isEnabled());
}

// Started as the program starts, on a library changed since its last check:
// the rows show at once and the file is checked once they are painted. Until
// the check is acted on the grid takes no edits and an Update waits for it; a
// library found damaged gets its one box and is not updated.
TEST(WindowLibrary, ALibraryIsCheckedOnceItsRowsShowAndWrittenOnlyAfter)
{
    const struct
    {
        const char* what;
        bool damaged;
        bool updateAtOnce; // pressed before the window has taken any event
    } cases[] = {
        { "sound, checked once shown", false, false },
        { "sound, Update pressed at once", false, true },
        { "damaged, checked once shown", true, false },
        { "damaged, Update pressed at once", true, true },
    };
    for (const auto& c : cases) {
        WindowRig rig;
        rig.addSampleRows();
        // The damage is put in an index the row query does not use, so the rows still load and
        // only the later check finds it.
        if (c.damaged)
            mabrixtest::spoilAnIndexTheRowsDoNotUse(rig.library);
        mabrixtest::makeTree(rig.tree, { QStringLiteral("A.EXE") });
        // Calling readAhead before open follows the start-up path the heading describes, which is
        // why the grid first takes no edits.
        LibraryOpening::readAhead(QLatin1String(LibrarySchema::SelectAllSoftwares));
        frmMabrix& window = rig.open();
        auto* grid = rig.child<wdg::FlexGrid>("grdSoftwares");
        EXPECT_EQ(grid->Rows(), 4) << c.what;
        EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers) << c.what;
        EXPECT_TRUE(rig.dialogs.shown().isEmpty()) << c.what;
        rig.child<wdg::DriveList>("Drive1")->setDrives(
            { wdg::DriveInfo::fromRoot(rig.tree, QStringLiteral("MYDISC")) });
        rig.dialogs.pressButton(dlg::Answer::Ok);

        if (c.updateAtOnce) {
            // Clicking Update before any events are processed makes the update wait for the check.
            // In the damaged case the check's box comes instead and nothing is written.
            QTest::mouseClick(rig.child<QPushButton>("cmdUPdate"), Qt::LeftButton);
        } else {
            // The check waits for the grid's first paint.
            QTest::qWait(50);
            // Fifty milliseconds of events with the window still hidden give no paint, so edits
            // must still be off.
            EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers) << c.what;
            window.show();
            // qWaitFor keeps processing events until edits are turned on or its timeout passes, so
            // a check that never runs fails here.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return grid->editTriggers() != QAbstractItemView::NoEditTriggers;
            })) << c.what;
        }

        EXPECT_NE(grid->editTriggers(), QAbstractItemView::NoEditTriggers) << c.what;
        const rec::Connection& library = window.adoSoftwares().connection();
        if (c.damaged) {
            ASSERT_EQ(rig.dialogs.shown().size(), 1) << c.what;
            const QString prompt = rig.dialogs.shown().first().prompt;
            EXPECT_TRUE(prompt.contains(QStringLiteral("\"%1\" is damaged").arg(rig.library)))
                << qPrintable(prompt);
            EXPECT_TRUE(prompt.contains(QStringLiteral("read-only"))) << qPrintable(prompt);
            // A damaged library is left open read-only, and the title table keeps only the two
            // sample titles.
            EXPECT_EQ(library.Mode(), rec::ModeRead) << c.what;
            EXPECT_EQ(mabrixtest::titleRows(rig.library).size(), 2) << c.what;
            // Pressed again, the Update is tried and its failure told, as on
            // any library opened read-only.
            rig.dialogs.pressButton(dlg::Answer::Ok);
            QTest::mouseClick(rig.child<QPushButton>("cmdUPdate"), Qt::LeftButton);
            EXPECT_EQ(rig.dialogs.shown().size(), 2) << c.what;
            EXPECT_EQ(mabrixtest::titleRows(rig.library).size(), 2) << c.what;
        } else {
            EXPECT_TRUE(rig.dialogs.shown().isEmpty()) << c.what;
            EXPECT_NE(library.Mode(), rec::ModeRead) << c.what;
            // A sound library gains a third title row only when Update was pressed; otherwise
            // nothing is written.
            EXPECT_EQ(mabrixtest::titleRows(rig.library).size(), c.updateAtOnce ? 3 : 2) << c.what;
        }
    }
}

TEST(WindowLibrary, UnloadClosesTheLibraryConnection)
{
    WindowRig rig;
    frmMabrix& window = rig.open();
    // The connection is open once the window is; File Exit must hide the window, close the
    // connection and ask nothing.
    ASSERT_EQ(window.adoSoftwares().connection().State(), rec::StateOpen);
    window.show();
    rig.child<QAction>("mnuExit")->trigger();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.adoSoftwares().connection().State(), rec::StateClosed);
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
}

TEST(WindowLibrary, LaterStartsOpenTheWindowWithoutAskingAnything)
{
    WindowRig rig;
    QFile registration(mabrixtest::sharedSandbox().userDataSourceFile());
    ASSERT_TRUE(registration.open(QIODevice::ReadOnly));
    // The registration file is read before Main runs so it can be compared byte for byte
    // afterwards, showing Main left it unchanged.
    const QByteArray before = registration.readAll();
    registration.close();
    // The test program's folder holds no library: the data folder is the user's.
    const QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    // Pointing XDG_DATA_HOME at the test folder makes Main create its settings file there, which
    // the check after Main confirms.
    qputenv("XDG_DATA_HOME", rig.folder.path().toUtf8());

    basGlobal::Main();

    qputenv("XDG_DATA_HOME", dataHome);
    EXPECT_TRUE(QFile::exists(rig.folder.filePath(QStringLiteral("Mabrix/Mabrix.ini"))));

    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    frmMabrix* window = nullptr;
    // Main builds its own top-level window, so the test looks among the visible top-level widgets
    // for it rather than using the rig's.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* candidate = qobject_cast<frmMabrix*>(widget); candidate && candidate->isVisible())
            window = candidate;
    }
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->parentWidget(), nullptr);
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("Label2"))->text(),
        QStringLiteral("Library Having List of 0 Records"));
    ASSERT_TRUE(registration.open(QIODevice::ReadOnly));
    EXPECT_EQ(registration.readAll(), before);
    window->close();
    // Deferred deletions are delivered at once, so any deleteLater issued while closing runs
    // before the test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
