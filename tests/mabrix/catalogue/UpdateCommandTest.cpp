/*
 * Tests the Update command through CatalogueRig. A tree built under rig.tree stands for the disc,
 * insertDisc offers it to the drive list, and pressUpdate(title) or command.run() records it in
 * the library. rig.log, rig.dialogs and rig.StBar capture what the user is shown, and titleRows
 * and softwareRows read back what was stored. The cases cover title checks made before any walk,
 * the depth-first walk and which files are recorded, links, unreadable, non-UTF-8, very deep and
 * mounted folders, and that a cancel or a failed write leaves no part of the disc.
 */
#include "CatalogueRig.h"

#include <QFile>
#include <QScopeGuard>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using mabrixtest::CatalogueRig;
using mabrixtest::makeTree;
using mabrixtest::shownRows;
using mabrixtest::softwareRows;
using mabrixtest::titleRows;
using Shown = dlg::ScriptedDialogs::ShownBox;

namespace {

// Caption that every refusal box in these tests is expected to carry.
const QString errorCaption = QStringLiteral("Error");

// Column order of softwareRows' rows: disc key, software name, path.
QVariantList row(qint64 disc, const QVariant& name, const QString& path)
{
    return { disc, name, path };
}

TEST(UpdateCommand, EmptyTitleIsRefusedAndNothingIsWritten)
{
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("A.EXE") });
    rig.insertDisc();
    // The scripted answer is queued before the press, ready for the one box the refusal shows.
    rig.dialogs.pressButton(dlg::Answer::Ok);

    rig.pressUpdate(QString());

    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    const Shown& box = rig.dialogs.shown().first();
    EXPECT_EQ(box.prompt, QStringLiteral("Please Enter the CDVolume then click Update"));
    EXPECT_EQ(box.caption, errorCaption);
    EXPECT_EQ(box.icon, dlg::Icon::Critical);
    EXPECT_EQ(box.buttons, dlg::Buttons::Ok);
    EXPECT_TRUE(titleRows(rig.library).isEmpty());
    EXPECT_TRUE(softwareRows(rig.library).isEmpty());
    // No file was visited, so the refusal came before the walk started.
    EXPECT_TRUE(rig.log.visited.isEmpty());
}

TEST(UpdateCommand, SecondUpdateWithTheSameTitleIsRefusedAndEmptiesTheBox)
{
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("A.EXE") });
    rig.insertDisc();
    rig.pressUpdate(QStringLiteral("Vol-1"));
    ASSERT_TRUE(rig.dialogs.shown().isEmpty());
    // The first Update showed no box, so the Ok queued here answers the second Update's refusal.
    rig.dialogs.pressButton(dlg::Answer::Ok);

    rig.pressUpdate(QStringLiteral("Vol-1"));

    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    const Shown& box = rig.dialogs.shown().first();
    EXPECT_EQ(box.prompt,
        QStringLiteral("Sorry, This CD Volume has already been updated. Do you "
                       "Want to update it with Other Volume Label,Please Enter "
                       "New CDVolume"));
    EXPECT_EQ(box.caption, errorCaption);
    EXPECT_EQ(box.icon, dlg::Icon::Critical);
    EXPECT_EQ(box.buttons, dlg::Buttons::Ok);
    // The refusal empties the title box, and the library still holds only the first Update's title
    // and its one row.
    EXPECT_TRUE(rig.txtVolume.text().isEmpty());
    EXPECT_EQ(titleRows(rig.library).size(), 1);
    EXPECT_EQ(softwareRows(rig.library).size(), 1);
}

// A title no engine would store as typed is refused before the walk, naming
// what is wrong, and nothing is written.
TEST(UpdateCommand, ATitleTheLibraryCannotHoldIsRefusedNamingWhy)
{
    // Positions count from 1: "NUL" is three characters, so the NUL after it is at position 4, and
    // the surrogate after "ab" is at position 3.
    const struct
    {
        const char* what;
        QString title;
        QString why;
    } cases[] = {
        { "NUL", QStringLiteral("NUL") + QChar(0) + QStringLiteral("inside"),
            QStringLiteral("holds a NUL character at position 4") },
        { "lone high surrogate", QStringLiteral("ab") + QChar(0xD83D) + QStringLiteral("c"),
            QStringLiteral("holds a lone surrogate (U+D83D) at position 3") },
        { "lone low surrogate", QChar(0xDC00) + QStringLiteral("x"),
            QStringLiteral("holds a lone surrogate (U+DC00) at position 1") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CatalogueRig rig;
        makeTree(rig.tree, { QStringLiteral("A.EXE") });
        rig.insertDisc();
        rig.dialogs.pressButton(dlg::Answer::Ok);

        rig.pressUpdate(c.title);

        ASSERT_EQ(rig.dialogs.shown().size(), 1);
        EXPECT_EQ(rig.dialogs.shown()[0].prompt,
            QStringLiteral("The title cannot be stored: it %1.").arg(c.why));
        EXPECT_EQ(rig.dialogs.shown()[0].caption, errorCaption);
        // Nothing was visited: the title is refused before the walk.
        EXPECT_TRUE(rig.log.visited.isEmpty()) << "the disc was walked";
        EXPECT_TRUE(titleRows(rig.library).isEmpty());
        EXPECT_TRUE(softwareRows(rig.library).isEmpty());
    }
    // A pair of surrogates is one character and is stored.
    CatalogueRig rig;
    rig.insertDisc();
    const QString emoji = QStringLiteral("Disc ") + QString::fromUcs4(U"\U0001F4BF");
    rig.pressUpdate(emoji);
    ASSERT_EQ(titleRows(rig.library).size(), 1);
    EXPECT_EQ(titleRows(rig.library)[0][1].toString(), emoji);
}

TEST(UpdateCommand, TitlesAreStoredAsTypedAndComparedWhole)
{
    CatalogueRig rig;
    rig.insertDisc();
    // " Vol-1 " differs from "Vol-1" only by blanks and must be stored as a separate title; the
    // quotes in the other titles must reach the library unchanged.
    const QStringList titles
        = { QStringLiteral("Vol-1"), QStringLiteral(" Vol-1 "), QStringLiteral("Bob's disc"),
              QStringLiteral("x' OR '1'='1"), QStringLiteral("Robert'); DROP TABLE Softwares;--") };
    for (const QString& title : titles)
        rig.pressUpdate(title);

    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    const auto stored = titleRows(rig.library);
    ASSERT_EQ(stored.size(), titles.size());
    // Titles are stored in the order the presses made them.
    for (int index = 0; index < titles.size(); ++index)
        EXPECT_EQ(stored[index][1].toString(), titles[index]);

    // A title with an apostrophe is found again by the duplicate check.
    rig.dialogs.pressButton(dlg::Answer::Ok);
    // Found again as a duplicate, so one box is shown and no title is added.
    rig.pressUpdate(QStringLiteral("Bob's disc"));
    EXPECT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_EQ(titleRows(rig.library).size(), titles.size());
}

TEST(UpdateCommand, RecordsMatchingFilesDepthFirstWithTheirFolders)
{
    CatalogueRig rig;
    // B.DOC is walked but not recorded, since DOC is not a recorded ending.
    makeTree(rig.tree,
        { QStringLiteral("A.EXE"), QStringLiteral("B.DOC"), QStringLiteral("SUB/X.BAT") });
    rig.insertDisc();
    EXPECT_EQ(rig.txtVolume.text(), QStringLiteral("MYDISC"));
    const QString designation = rig.designation();
    // The designation is the top folder followed by the label in brackets; files in the top folder
    // are recorded under it, while X in SUB gets SUB's plain path.
    EXPECT_EQ(designation, rig.tree + QStringLiteral(" [MYDISC]"));

    rig.command.run();

    const auto titles = titleRows(rig.library);
    ASSERT_EQ(titles.size(), 1);
    const qint64 disc = titles[0][0].toLongLong();
    EXPECT_EQ(softwareRows(rig.library),
        (QList<QVariantList> { row(disc, QStringLiteral("A"), designation),
            row(disc, QStringLiteral("X"), rig.tree + "/SUB") }));
    // Every file is shown while scanning, recorded or not.
    EXPECT_EQ(rig.log.visited,
        (QStringList {
            QStringLiteral("A.EXE"), QStringLiteral("B.DOC"), QStringLiteral("X.BAT") }));
    EXPECT_EQ(
        rig.StBar.panelText(1), QStringLiteral("The CD Volume Updation Completed Successfully"));
    // The lists show the top of the walk again, and the grid's copy holds the disc.
    EXPECT_EQ(rig.drDirs.Path(), rig.tree);
    EXPECT_EQ(rig.flFiles.Path(), rig.tree);
    EXPECT_EQ(rig.adoSoftwares.recordset().RecordCount(), 2);
    // One Update has loaded the title list once.
    EXPECT_EQ(rig.titleListLoads, 1);
}

// The disc is joined to the copy the grid shows without reading the library
// again, and the copy then holds what a re-read would: same rows, same keys,
// same order, filter and sort gone.
TEST(UpdateCommand, TheRecordedDiscJoinsTheGridsCopyAsAReReadWouldShowIt)
{
    CatalogueRig rig;
    // Every one of the five names matches (EXE, NO, txt, com, bat), so each Update records five
    // rows.
    makeTree(rig.tree,
        { QStringLiteral("Zeta.EXE"), QStringLiteral("NO"), QStringLiteral("a.txt"),
            QStringLiteral("SUB/\u00c4rger.com"), QStringLiteral("SUB/b.bat") });
    rig.insertDisc();
    rig.pressUpdate(QStringLiteral("First"));
    rec::Recordset& shown = rig.adoSoftwares.recordset();
    // The filter and sort set here must be gone after the second Update, as they would be after a
    // re-read.
    shown.setFilter(QStringLiteral("[software name] LIKE 'Z*'"));
    shown.setSort(QStringLiteral("[software name] DESC"));
    int fetches = 0;
    QObject::connect(&shown, &rec::Recordset::fetchComplete, [&fetches] { ++fetches; });

    rig.pressUpdate(QStringLiteral("Second"));

    // No fetch took place: the second disc was joined to the copy the grid already held.
    EXPECT_EQ(fetches, 0);
    EXPECT_TRUE(shown.Filter().isEmpty());
    EXPECT_TRUE(shown.Sort().isEmpty());
    EXPECT_EQ(shown.AbsolutePosition(), 1);
    rec::Recordset reread;
    reread.Open(QLatin1String(LibrarySchema::SelectAllSoftwares), &rig.adoSoftwares.connection());
    EXPECT_EQ(shownRows(shown), shownRows(reread));
    // Five rows from each of the two discs.
    EXPECT_EQ(shown.RecordCount(), 10);
    EXPECT_EQ(rig.titleListLoads, 2);
}

TEST(UpdateCommand, WalksPreOrderInListOrderAndKeepsEmptyFoldersInTheWalk)
{
    CatalogueRig rig;
    // Names ending in "/" make empty folders. Each folder's files are recorded before those of its
    // sub-folders, and a comes before C although character codes would put C first.
    makeTree(rig.tree,
        { QStringLiteral("z.txt"), QStringLiteral("b/"), QStringLiteral("B2/"),
            QStringLiteral("a/deep/er/LAST.COM"), QStringLiteral("a/first.exe"),
            QStringLiteral("a/empty/"), QStringLiteral("C/only.doc"),
            QStringLiteral("C/inner/casino") });
    // An empty label leaves the title box empty, so the title is given to pressUpdate.
    rig.insertDisc(QString());
    EXPECT_TRUE(rig.txtVolume.text().isEmpty());
    rig.pressUpdate(QStringLiteral("Tree"));

    const QString top = rig.tree;
    QStringList recorded;
    for (const QVariantList& stored : softwareRows(rig.library))
        recorded.append(stored[1].toString() + u'@' + stored[2].toString());
    EXPECT_EQ(recorded,
        (QStringList { "z@" + top, "first@" + top + "/a", "LAST@" + top + "/a/deep/er",
            "ca@" + top + "/C/inner" }));
}

TEST(UpdateCommand, ADiscWithoutMatchingFilesStillRegistersItsTitle)
{
    CatalogueRig rig;
    // readme.md matches no ending, yet the title is still registered.
    makeTree(rig.tree, { QStringLiteral("readme.md"), QStringLiteral("empty/") });
    rig.insertDisc();
    rig.command.run();

    EXPECT_EQ(titleRows(rig.library).size(), 1);
    EXPECT_TRUE(softwareRows(rig.library).isEmpty());
    EXPECT_EQ(
        rig.StBar.panelText(1), QStringLiteral("The CD Volume Updation Completed Successfully"));
}

TEST(UpdateCommand, ShortMatchingNamesAreRecordedWithoutAName)
{
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("NO"), QStringLiteral("XEXE") });
    rig.insertDisc();
    rig.command.run();

    const auto stored = softwareRows(rig.library);
    ASSERT_EQ(stored.size(), 2);
    EXPECT_FALSE(stored[0][1].isValid()); // NO: nothing left to name it
    EXPECT_EQ(stored[1][1], QVariant(QString())); // XEXE: an empty name
}

TEST(UpdateCommand, LinksToFoldersAreNotFollowedSoALoopEnds)
{
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("loop/IN.EXE"), QStringLiteral("target/T.TXT") });
    // The link leads from loop back to the top of the tree; following it would walk the tree again
    // and again.
    ASSERT_TRUE(QFile::link(rig.tree, rig.tree + QStringLiteral("/loop/back")));
    ASSERT_TRUE(QFile::link(
        rig.tree + QStringLiteral("/target/T.TXT"), rig.tree + QStringLiteral("/LINKED.TXT")));
    rig.insertDisc();
    rig.command.run();

    QStringList names;
    for (const QVariantList& stored : softwareRows(rig.library))
        names.append(stored[1].toString());
    // A link to a file counts as the file; the link to a folder is left out.
    EXPECT_EQ(names, (QStringList { "LINKED", "IN", "T" }));
}

TEST(UpdateCommand, AFolderThatCannotBeOpenedIsSkippedWithItsSubFolders)
{
    CatalogueRig rig;
    makeTree(rig.tree,
        { QStringLiteral("A.EXE"), QStringLiteral("gone/G.EXE"),
            QStringLiteral("gone/deeper/D.EXE"), QStringLiteral("kept/K.EXE") });
    // The folder is listed when the walk reaches its parent and disappears before
    // the walk enters it, as a disc read error would make it unreadable.
    rig.log.onFile = [&](const QString& name) {
        // A.EXE is at the top, so its callback runs after the top folder was listed and before
        // gone is entered.
        if (name == QLatin1String("A.EXE"))
            QDir(rig.tree + QStringLiteral("/gone")).removeRecursively();
    };
    rig.insertDisc();
    rig.command.run();

    QStringList names;
    for (const QVariantList& stored : softwareRows(rig.library))
        names.append(stored[1].toString() + u'@' + stored[2].toString());
    // Neither G in gone nor D in gone/deeper appears, while kept is walked as usual.
    EXPECT_EQ(names, (QStringList { "A@" + rig.designation(), "K@" + rig.tree + "/kept" }));
    // The disc is recorded, but the end does not claim plain success.
    EXPECT_EQ(rig.StBar.panelText(1),
        QStringLiteral("The CD Volume Updation Completed; 1 folder could not be read"));
    // The summary the log received is the same text as the status panel.
    EXPECT_EQ(rig.log.unreadSummary, rig.StBar.panelText(1));
    EXPECT_EQ(rig.log.unreadNamed, QStringList { rig.tree + QStringLiteral("/gone") });
}

// A folder swapped for a link to a folder off the disc after its parent was
// listed: the walk does not follow it, records nothing from outside, and says
// the folder could not be read.
TEST(UpdateCommand, AFolderSwappedForALinkDuringTheWalkIsNotFollowed)
{
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("A.EXE"), QStringLiteral("sub/S.EXE") });
    const QString outside = rig.folder.filePath(QStringLiteral("outside"));
    makeTree(outside, { QStringLiteral("OUT1.EXE"), QStringLiteral("deeper/OUT2.EXE") });
    rig.log.onFile = [&](const QString& name) {
        if (name != QLatin1String("A.EXE"))
            return;
        // The folder is renamed away and a link to a folder off the disc is put under its old
        // name, after the top folder listed sub as a folder.
        ASSERT_TRUE(QDir(rig.tree).rename(QStringLiteral("sub"), QStringLiteral("moved")));
        ASSERT_TRUE(QFile::link(outside, rig.tree + QStringLiteral("/sub")));
    };
    rig.insertDisc();
    rig.command.run();

    QStringList names;
    for (const QVariantList& stored : softwareRows(rig.library))
        names.append(stored[1].toString());
    // Neither OUT1 nor OUT2 from the outside tree is recorded; S moved with its folder, and the
    // walk, holding the old listing, does not find it.
    EXPECT_EQ(names, QStringList { QStringLiteral("A") });
    EXPECT_EQ(rig.StBar.panelText(1),
        QStringLiteral("The CD Volume Updation Completed; 1 folder could not be read"));
    EXPECT_EQ(rig.log.unreadNamed, QStringList { rig.tree + QStringLiteral("/sub") });
}

// A chain of folders whose full path is longer than any path the system opens
// is read to its end, each folder's files under its full path.
TEST(UpdateCommand, FoldersDeeperThanTheLongestPathAreRead)
{
    CatalogueRig rig;
    constexpr int Depth = 20;
    // Twenty levels of 255-byte names give more than 20 × 256 = 5120 bytes, beyond Linux's
    // PATH_MAX of 4096.
    const QByteArray longName(255, 'd');
    // The chain is built through openat and mkdirat, relative to the folder just opened, because a
    // path this long cannot be passed to open or mkdir whole.
    int folder = open(QFile::encodeName(rig.tree).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    QString deepest = rig.tree;
    for (int level = 1; level <= Depth; ++level) {
        ASSERT_EQ(mkdirat(folder, longName.constData(), 0755), 0);
        const int next = openat(folder, longName.constData(), O_RDONLY | O_DIRECTORY);
        // Each parent is closed once its child is open, so only one descriptor is held at a time.
        close(folder);
        ASSERT_GE(next, 0);
        folder = next;
        const QByteArray file = "L" + QByteArray::number(level) + ".EXE";
        const int made = openat(folder, file.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(made, 0);
        close(made);
        deepest += u'/' + QString::fromLatin1(longName);
    }
    close(folder);
    // Checks that the chain really goes past PATH_MAX, otherwise the test would prove nothing.
    ASSERT_GT(QFile::encodeName(deepest).size(), PATH_MAX);
    const auto removeChain = qScopeGuard([&] {
        // QDir cannot remove what it cannot name; the chain goes with the shell's help.
        std::system(("rm -rf '" + QFile::encodeName(rig.tree) + "'").constData());
    });
    rig.insertDisc();
    rig.command.run();

    const QList<QVariantList> stored = softwareRows(rig.library);
    // One file per level, L1 at the top down to L20 in the deepest folder.
    ASSERT_EQ(stored.size(), Depth);
    EXPECT_EQ(stored.front()[1].toString(), QStringLiteral("L1"));
    EXPECT_EQ(stored.back()[1].toString(), QStringLiteral("L20"));
    EXPECT_EQ(stored.back()[2].toString(), deepest);
    EXPECT_EQ(
        rig.StBar.panelText(1), QStringLiteral("The CD Volume Updation Completed Successfully"));
}

TEST(UpdateCommand, CancelDropsTheWholeDiscAndSaysSo)
{
    CatalogueRig rig;
    makeTree(rig.tree,
        { QStringLiteral("A.EXE"), QStringLiteral("B.EXE"), QStringLiteral("SUB/C.EXE"),
            QStringLiteral("SUB/D.EXE") });
    // The walk is cancelled after three of its four files.
    rig.log.cancelAfterFiles = 3;
    rig.insertDisc();
    rig.command.run();

    EXPECT_TRUE(titleRows(rig.library).isEmpty());
    EXPECT_TRUE(softwareRows(rig.library).isEmpty());
    EXPECT_EQ(rig.StBar.panelText(1),
        QStringLiteral("The CD Volume Updation Cancelled: nothing was recorded"));
    // The grid's copy gets no rows, and the lists are back at the top of the tree.
    EXPECT_EQ(rig.adoSoftwares.recordset().RecordCount(), 0);
    EXPECT_EQ(rig.drDirs.Path(), rig.tree);

    // The same title can be catalogued afterwards.
    rig.log = {};
    rig.command.run();
    EXPECT_EQ(titleRows(rig.library).size(), 1);
    EXPECT_EQ(softwareRows(rig.library).size(), 4);
}

TEST(UpdateCommand, AFailedRowWriteLeavesNoPartOfTheDisc)
{
    CatalogueRig rig;
    makeTree(rig.tree,
        { QStringLiteral("A.EXE"), QStringLiteral("SUB/BOOM.EXE"), QStringLiteral("SUB/Z.EXE") });
    // The trigger aborts the insert of BOOM, the second of three files, so A's row has been sent
    // before the failure.
    mabrixtest::execute(rig.library,
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Softwares "
                       "WHEN NEW.\"software name\" = 'BOOM' "
                       "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    rig.insertDisc();
    rig.dialogs.pressButton(dlg::Answer::Ok);
    rig.command.run();

    EXPECT_TRUE(titleRows(rig.library).isEmpty());
    EXPECT_TRUE(softwareRows(rig.library).isEmpty());
    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    const Shown& box = rig.dialogs.shown().first();
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Error Number "))) << qPrintable(box.prompt);
    // The prompt holds a CRLF line break and the engine's own message.
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("\r\n")));
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("disk is full"))) << qPrintable(box.prompt);
    EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
    EXPECT_EQ(rig.StBar.panelText(1),
        QStringLiteral("The CD Volume Updation Failed: nothing was recorded"));
    EXPECT_EQ(rig.adoSoftwares.recordset().RecordCount(), 0);
}

TEST(UpdateCommand, ALibraryThatRefusesTheTitleShowsTheErrorAndWritesNothing)
{
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("A.EXE") });
    // The trigger refuses every title insert, so the Update fails before any row of the disc is
    // written.
    mabrixtest::execute(rig.library,
        QStringLiteral("CREATE TRIGGER readonly BEFORE INSERT ON cdTitles "
                       "BEGIN SELECT RAISE(ABORT, 'attempt to write a readonly "
                       "database'); END"));
    rig.insertDisc();
    rig.dialogs.pressButton(dlg::Answer::Ok);
    rig.command.run();

    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    EXPECT_TRUE(rig.dialogs.shown().first().prompt.startsWith(QStringLiteral("Error Number ")));
    EXPECT_EQ(rig.StBar.panelText(1),
        QStringLiteral("The CD Volume Updation Failed: nothing was recorded"));
    EXPECT_TRUE(titleRows(rig.library).isEmpty());
    EXPECT_TRUE(softwareRows(rig.library).isEmpty());
}

// Folder and file names that are not UTF-8 are walked like any other and stored
// readably; the last four characters are characters, not halves of one.
TEST(UpdateCommand, AnyFileNameIsWalkedAndStoredReadably)
{
    CatalogueRig rig;
    const QByteArray root = QFile::encodeName(rig.tree);
    // The byte 0xE9 on its own is not valid UTF-8; the expected rows show it as é in the stored
    // text.
    const QByteArray folder = root + "/d\xe9mo";
    const QByteArray inside = folder + "/SETUP.EXE";
    const QByteArray latin = root + "/caf\xe9.txt";
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    for (const QByteArray& file : { inside, latin }) {
        const int created = open(file.constData(), O_CREAT | O_WRONLY, 0644);
        ASSERT_GE(created, 0);
        close(created);
    }
    // The raw names are removed through their bytes, since QString paths might not name them
    // again.
    const auto cleanUp = qScopeGuard([&] {
        unlink(inside.constData());
        unlink(latin.constData());
        rmdir(folder.constData());
    });
    // Adds the emoji file beside the raw names; its six characters less four leave "ab".
    makeTree(rig.tree,
        { QString::fromUtf8("ab\xf0\x9f\x98\x80"
                            "EXE") });
    rig.insertDisc();
    rig.command.run();

    const qint64 disc = titleRows(rig.library).value(0).value(0).toLongLong();
    // Top-folder files come first, under the designation, then SETUP under the démo folder's
    // readable path.
    EXPECT_EQ(softwareRows(rig.library),
        (QList<QVariantList> { row(disc, QStringLiteral("ab"), rig.designation()),
            row(disc, QStringLiteral("caf\u00e9"), rig.designation()),
            row(disc, QStringLiteral("SETUP"), rig.tree + QStringLiteral("/d\u00e9mo")) }));
}

// Neither a blank nor brackets in the drive's folder or its label confuse the walk.
TEST(UpdateCommand, BracketsInTheLabelAndTheDrivesFolderAreKeptApart)
{
    CatalogueRig rig;
    const QString root = rig.tree + QStringLiteral("/disc [X]");
    makeTree(root, { QStringLiteral("A.EXE"), QStringLiteral("SUB/B.EXE") });
    // One drive, whose folder and label both hold brackets and blanks.
    rig.Drive1.setDrives({ wdg::DriveInfo::fromRoot(root, QStringLiteral("Vol [2]")) });
    EXPECT_EQ(rig.txtVolume.text(), QStringLiteral("Vol [2]"));
    rig.command.run();

    const qint64 disc = titleRows(rig.library).value(0).value(0).toLongLong();
    // The label is added after a blank inside brackets, so the designation ends in " [Vol [2]]"
    // while SUB's row keeps the plain folder path.
    EXPECT_EQ(softwareRows(rig.library),
        (QList<QVariantList> { row(disc, QStringLiteral("A"), root + QStringLiteral(" [Vol [2]]")),
            row(disc, QStringLiteral("B"), root + QStringLiteral("/SUB")) }));
}

// Discs are swapped in one mount point: each is offered with its own label and
// recorded under its own designation, also when the swap is noticed only when
// Update is pressed.
TEST(UpdateCommand, ASwappedDiscIsRecordedUnderItsOwnLabel)
{
    if (!zvtest::FakeMountTable::canMakeLabels())
        GTEST_SKIP() << "mkfs.ext4 is not installed";
    CatalogueRig rig;
    makeTree(rig.tree, { QStringLiteral("FIRST.EXE") });
    rig.mounts.mount(rig.tree, QStringLiteral("DISC-A"));
    rig.followMountTable();
    // The label comes from the mounted volume and is used both in the designation and as the
    // title.
    ASSERT_EQ(rig.designation(), rig.tree + QStringLiteral(" [DISC-A]"));
    EXPECT_EQ(rig.txtVolume.text(), QStringLiteral("DISC-A"));
    rig.command.run();

    auto swapTo = [&](const QString& label, const QString& file) {
        rig.mounts.unmount(rig.tree);
        QDir(rig.tree).removeRecursively();
        makeTree(rig.tree, { file });
        // A new volume with its own label and file is mounted on the same folder.
        rig.mounts.mount(rig.tree, label);
    };
    swapTo(QStringLiteral("DISC-B"), QStringLiteral("SECOND.EXE"));
    rig.Drive1.volumes().reread(); // as the table's signal does
    EXPECT_EQ(rig.txtVolume.text(), QStringLiteral("DISC-B"));
    EXPECT_EQ(rig.flFiles.List(0), QStringLiteral("SECOND.EXE"));
    // Recorded under DISC-B, the label now in the title box.
    rig.command.run();

    swapTo(QStringLiteral("DISC-C"), QStringLiteral("THIRD.EXE"));
    rig.command.run(); // the table's signal has not been handled yet

    QStringList recorded;
    for (const QVariantList& stored : softwareRows(rig.library))
        recorded.append(stored[1].toString() + u'@' + stored[2].toString());
    // Each disc's file is recorded under its own label, including DISC-C, whose label was read
    // only when run was called.
    EXPECT_EQ(recorded,
        (QStringList { "FIRST@" + rig.tree + " [DISC-A]", "SECOND@" + rig.tree + " [DISC-B]",
            "THIRD@" + rig.tree + " [DISC-C]" }));
    QStringList titles;
    for (const QVariantList& title : titleRows(rig.library))
        titles.append(title[1].toString());
    EXPECT_EQ(titles, (QStringList { "DISC-A", "DISC-B", "DISC-C" }));
}

// Another volume mounted inside the drive is not walked, nor a folder of the
// same volume bind-mounted into it. Mounting needs the right to do so;
// elsewhere the test is skipped.
struct InnerMount
{
    const char* kind;
    // Returns 0 when the mount succeeds, as mount(2) does; any other value makes the test skip.
    std::function<int(const QByteArray& outside, const QByteArray& target)> mount;
};

class TheWalkStaysOnTheDrivesOwnMount : public testing::TestWithParam<InnerMount>
{
};

TEST_P(TheWalkStaysOnTheDrivesOwnMount, AndLeavesTheMountedFolderOut)
{
    CatalogueRig rig;
    makeTree(rig.tree,
        { QStringLiteral("A.EXE"), QStringLiteral("other/"), QStringLiteral("same/B.EXE") });
    const QString outside = rig.folder.filePath(QStringLiteral("outside"));
    makeTree(outside, { QStringLiteral("FOREIGN.EXE") });
    const QByteArray other = QFile::encodeName(rig.tree + QStringLiteral("/other"));
    // Only root can mount; when the mount fails the test is skipped instead of failing.
    if (geteuid() != 0 || GetParam().mount(QFile::encodeName(outside), other) != 0)
        GTEST_SKIP() << "cannot mount a volume here";
    // A lazy unmount, so the folder is detached even if something still holds it open.
    const auto unmountIt = qScopeGuard([&] { umount2(other.constData(), MNT_DETACH); });
    // Written through the mount, so FOREIGN2 lands on the mounted volume and not in the drive's
    // own other folder.
    makeTree(rig.tree, { QStringLiteral("other/FOREIGN2.EXE") });
    rig.insertDisc();
    rig.command.run();

    QStringList names;
    for (const QVariantList& stored : softwareRows(rig.library))
        names.append(stored[1].toString());
    // Only A and B are recorded, and the mounted folder is not counted as unreadable, so the
    // status still reports plain success.
    EXPECT_EQ(names, (QStringList { "A", "B" }));
    EXPECT_EQ(
        rig.StBar.panelText(1), QStringLiteral("The CD Volume Updation Completed Successfully"));
}

INSTANTIATE_TEST_SUITE_P(Mounts, TheWalkStaysOnTheDrivesOwnMount,
    testing::Values(InnerMount { "volume",
                        [](const QByteArray&, const QByteArray& target) {
                            // A small tmpfs volume, a different file system from the drive's own.
                            return mount("zvtest", target.constData(), "tmpfs", 0, "size=64k");
                        } },
        InnerMount { "bind",
            [](const QByteArray& outside, const QByteArray& target) {
                // A bind mount of the outside folder, one more view of a folder that the walk must
                // leave out.
                return mount(outside.constData(), target.constData(), nullptr, MS_BIND, nullptr);
            } }),
    [](const testing::TestParamInfo<InnerMount>& info) { return std::string(info.param.kind); });

} // namespace
