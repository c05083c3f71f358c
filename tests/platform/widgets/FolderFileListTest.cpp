/*
 * Tests FileList and FolderList on folders built with the FolderTree test helper. They cover
 * listing order and what gets listed, drives (including one with its own FolderSource), names that
 * are not UTF-8, failed path changes, Change signals and view suspension. FolderList lists full
 * paths of sub-folders and FileList bare names, both read through ListCount and List.
 * FolderListModel shows the open chain, from a root row down to the current folder, followed by
 * the sub-folders, and a FileList can follow a FolderList's listing instead of reading the disc.
 */
#include "FolderTree.h"
#include "recordset/Error.h"
#include "widgets/DriveInfo.h"
#include "widgets/FileList.h"
#include "widgets/FolderList.h"
#include "widgets/FolderSource.h"
#include "widgets/WidgetError.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using wdg::FileList;
using wdg::FolderList;

namespace {

// Reads entries by index from 0 to ListCount - 1, so the list's own order is what the tests
// compare.
QStringList filesOf(const FileList& list)
{
    QStringList names;
    for (int i = 0; i < list.ListCount(); ++i)
        names << list.List(i);
    return names;
}

QStringList foldersOf(const FolderList& list)
{
    QStringList paths;
    for (int i = 0; i < list.ListCount(); ++i)
        paths << list.List(i);
    return paths;
}

// One listing-order case: build fills the tree, and the folders are given as names so the test can
// turn them into full paths.
struct OrderCase
{
    const char* what;
    std::function<void(const FolderTree&)> build;
    QStringList files; // expected names
    QStringList folders; // expected names, listed as full paths
};

class ListOrder : public testing::TestWithParam<OrderCase>
{
};

TEST_P(ListOrder, ListsEntriesInCaseBlindOrderWithTiesByBytes)
{
    const OrderCase& order = GetParam();
    FolderTree tree;
    order.build(tree);

    // Both lists are set to the same root and checked against their part of the case.
    FileList files;
    files.setPath(tree.root());
    EXPECT_EQ(filesOf(files), order.files) << order.what;

    FolderList folders;
    folders.setPath(tree.root());
    // FolderList entries are full paths, so each expected name goes through tree.path.
    QStringList expectedPaths;
    for (const QString& name : order.folders)
        expectedPaths << tree.path(name);
    EXPECT_EQ(foldersOf(folders), expectedPaths) << order.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, ListOrder,
    testing::Values(OrderCase { "letter case is ignored",
                        [](const FolderTree& t) {
                            // In case-blind order "A.txt" comes before "b.txt" before "c.TXT",
                            // whatever the case of the letters.
                            for (auto n : { "b.txt", "A.txt", "c.TXT" })
                                t.addFile(n);
                            for (auto n : { "beta", "Alpha", "GAMMA" })
                                t.addFolder(n);
                        },
                        { "A.txt", "b.txt", "c.TXT" }, { "Alpha", "beta", "GAMMA" } },
        OrderCase { "names equal but for case keep byte order",
            [](const FolderTree& t) {
                // These names are equal when case is ignored, so the bytes decide: uppercase
                // letters come before lowercase in ASCII, giving README, ReadMe, readme.
                for (auto n : { "readme", "ReadMe", "README" })
                    t.addFile(n);
                for (auto n : { "sub", "Sub", "SUB" })
                    t.addFolder(n);
            },
            { "README", "ReadMe", "readme" }, { "SUB", "Sub", "sub" } },
        OrderCase { "digits compare as characters, not numbers",
            [](const FolderTree& t) {
                // Compared character by character, "file10" comes before "file2" since '1' is
                // below '2', and the digit '9' comes before any letter. "Disk10" comes before
                // "disk9" for the same reason once case is ignored.
                for (auto n : { "file10", "file2", "file1", "9lives" })
                    t.addFile(n);
                for (auto n : { "Disk10", "disk9" })
                    t.addFolder(n);
            },
            { "9lives", "file1", "file10", "file2" }, { "Disk10", "disk9" } },
        OrderCase { "hidden and read-only files are listed",
            [](const FolderTree& t) {
                // A leading dot does not hide a name, and ".profile" sorts before the letters. The
                // read-only file is listed too.
                t.addFile(".profile");
                t.addFile("ro.txt", QFile::ReadOwner | QFile::ReadGroup);
                t.addFile("plain");
                t.addFolder(".cache");
            },
            { ".profile", "plain", "ro.txt" }, { ".cache" } },
        OrderCase { "links to files are files, links to folders are not walked",
            [](const FolderTree& t) {
                // Links to folders, whether looping back to the root or pointing to a real one,
                // appear in neither list. The link to a file is listed as a file, and the dangling
                // link is not listed at all. target.exe lies inside "real", so it is not among the
                // root's files.
                t.addFolder("real");
                t.addFile("real/target.exe");
                t.addLink("loop", t.root());
                t.addLink("to-real", t.path("real"));
                t.addLink("setup.exe", t.path("real/target.exe"));
                t.addLink("dangling", t.path("missing"));
            },
            { "setup.exe" }, { "real" } },
        OrderCase { "accented letters fold and sort after plain ones",
            [](const FolderTree& t) {
                // The two accented names differ only in case, so they keep byte order as in the
                // ReadMe case, and both sort after the plain names.
                for (auto n : { "ärger", "Ärger", "zebra", "Eclair" })
                    t.addFile(QString::fromUtf8(n));
            },
            { "Eclair", "zebra", QString::fromUtf8("Ärger"), QString::fromUtf8("ärger") }, {} },
        OrderCase { "an empty folder lists nothing", [](const FolderTree&) {}, {}, {} }),
    [](const testing::TestParamInfo<OrderCase>& info) { return std::to_string(info.index); });

TEST(FolderList, ListsFullPathsOfSubFoldersOfTheRoot)
{
    FolderList folders;
    folders.setPath(QStringLiteral("/"));
    ASSERT_GT(folders.ListCount(), 0);
    // Joined with the root "/", each sub-folder path must start with a single slash rather than
    // two.
    for (const QString& path : foldersOf(folders)) {
        EXPECT_TRUE(path.startsWith(u'/') && !path.startsWith(QStringLiteral("//")))
            << path.toStdString();
    }
}

// The drive is opened by its root, kept as data: neither a blank nor brackets in
// the root or the label can mislead it.
TEST(FolderList, OpeningADriveShowsItsRoot)
{
    FolderTree tree;
    // The drive's folder name holds a blank and brackets, and the labels tried are empty, plain
    // and bracketed.
    tree.addFolder("disc [X]/SETUP");
    tree.addFile("disc [X]/A.EXE");
    for (const QString& label : { QString(), QStringLiteral("MYDISC"), QStringLiteral("a [b]") }) {
        // fromRoot takes the root path and the label, and openDrive must reach that root whatever
        // the label.
        const wdg::DriveInfo drive = wdg::DriveInfo::fromRoot(tree.path("disc [X]"), label);
        FolderList folders;
        folders.openDrive(drive);
        EXPECT_EQ(folders.Path(), tree.path("disc [X]")) << drive.designation.toStdString();
        EXPECT_EQ(foldersOf(folders), QStringList { tree.path("disc [X]/SETUP") });
    }
}

// A drive whose folders come from a source of its own (a disc image): the open
// chain starts at the drive's root, as the host folders above it cannot be opened
// through it; a host drive opened afterwards starts at "/" again.
TEST(FolderList, ADriveWithItsOwnFoldersShowsItsRootAtTheTopOfTheChain)
{
    // A fake folder source: the image root has SETUP, SETUP has DATA, and DATA is empty. Any other
    // folder, including those above the image root, throws PathNotFound.
    class ImageFolders : public wdg::FolderSource
    {
    public:
        std::shared_ptr<const wdg::DirectoryListing> listing(
            const QByteArray& folder) const override
        {
            auto listing = std::make_shared<wdg::DirectoryListing>();
            if (folder == "/images/disc.iso")
                listing->folders.append({ QStringLiteral("SETUP"), "SETUP", 0 });
            else if (folder == "/images/disc.iso/SETUP")
                listing->folders.append({ QStringLiteral("DATA"), "DATA", 0 });
            else if (folder != "/images/disc.iso/SETUP/DATA")
                throw rec::Error(wdg::WidgetError::PathNotFound, QStringLiteral("Path not found"));
            return listing;
        }
    };
    // fromNativeRoot takes the root as bytes; the drive's folders then come from the fake source.
    wdg::DriveInfo image
        = wdg::DriveInfo::fromNativeRoot("/images/disc.iso", QStringLiteral("DISC"));
    image.folders = std::make_shared<ImageFolders>();
    FolderList folders;
    folders.openDrive(image);
    const wdg::FolderListModel* model = folders.folderModel();
    auto shown = [model] {
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << model->index(row).data().toString();
        return rows;
    };
    // The chain starts at the image root, which is current at row 0, followed by its one
    // sub-folder.
    EXPECT_EQ(shown(), (QStringList { "disc.iso", "SETUP" }));
    EXPECT_EQ(model->currentFolderRow(), 0);

    // Going down by bytes adds SETUP and DATA to the chain, with DATA current at row 2 and no
    // sub-folders after it.
    folders.setNativePath("/images/disc.iso/SETUP/DATA");
    EXPECT_EQ(shown(), (QStringList { "disc.iso", "SETUP", "DATA" }));
    EXPECT_EQ(model->currentFolderRow(), 2);
    // Activating the chain's first row goes back to the image root.
    emit folders.activated(model->index(0));
    EXPECT_EQ(folders.Path(), QStringLiteral("/images/disc.iso"));

    FolderTree tree;
    tree.addFolder("disc/SUB");
    // A host drive opened afterwards shows "/" at row 0 again, with its own root as the current
    // row.
    folders.openDrive(wdg::DriveInfo::fromRoot(tree.path("disc"), QString()));
    EXPECT_EQ(model->index(0).data().toString(), QStringLiteral("/"));
    EXPECT_EQ(model->index(model->currentFolderRow()).data().toString(), QStringLiteral("disc"));
}

TEST(FolderList, ADriveThatIsNotThereIsUnavailable)
{
    FolderTree tree;
    tree.addFolder("good");
    FolderList folders;
    folders.setPath(tree.path("good"));
    try {
        // The drive's root does not exist, so openDrive must raise DeviceUnavailable and leave the
        // list on the folder it had.
        folders.openDrive(wdg::DriveInfo::fromRoot(tree.path("ejected"), QStringLiteral("DISC")));
        ADD_FAILURE() << "no error";
    } catch (const rec::Error& error) {
        EXPECT_EQ(error.number(), wdg::WidgetError::DeviceUnavailable);
    }
    EXPECT_EQ(folders.Path(), tree.path("good"));
}

// Names that are not UTF-8 are listed readably (their other bytes as Latin-1) and
// the folders are opened by their bytes.
TEST(FolderList, NamesThatAreNotUtf8AreShownReadablyAndOpenedByTheirBytes)
{
    // The names hold bytes that are not valid UTF-8, so they are created through POSIX calls on
    // byte paths rather than through QString paths.
    FolderTree tree;
    const QByteArray root = QFile::encodeName(tree.root());
    const QByteArray folder = root + "/d\xe9mo";
    const QByteArray inner = folder + "/sub\xff";
    const QByteArray file = folder + "/caf\xe9.txt";
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    ASSERT_EQ(mkdir(inner.constData(), 0755), 0);
    const int created = open(file.constData(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(created, 0);
    close(created);
    // Removed by their bytes: the temporary folder's own clean-up goes by text.
    const auto cleanUp = qScopeGuard([&] {
        unlink(file.constData());
        rmdir(inner.constData());
        rmdir(folder.constData());
    });

    FolderList folders;
    folders.setPath(tree.root());
    ASSERT_EQ(folders.ListCount(), 1);
    // The stray byte shows as its Latin-1 character.
    EXPECT_EQ(folders.List(0), tree.root() + QStringLiteral("/d\u00e9mo"));
    // nativeList gives the entry's bytes, and setNativePath opens the folder by them.
    folders.setNativePath(folders.folderModel()->nativeList(0));
    EXPECT_EQ(folders.Path(), tree.root() + QStringLiteral("/d\u00e9mo"));
    EXPECT_EQ(
        foldersOf(folders), QStringList { tree.root() + QStringLiteral("/d\u00e9mo/sub\u00ff") });

    FileList files;
    // The file list takes the folder list's bytes and shows the non-UTF-8 file name the same way.
    files.setNativePath(folders.nativePath());
    EXPECT_EQ(filesOf(files), QStringList { QStringLiteral("caf\u00e9.txt") });

    // The user opens it from the list as well.
    const wdg::FolderListModel* model = folders.folderModel();
    // The row after the current folder is its first sub-folder.
    emit folders.activated(model->index(model->currentFolderRow() + 1));
    EXPECT_EQ(folders.Path(), tree.root() + QStringLiteral("/d\u00e9mo/sub\u00ff"));
}

// A sub-folder where another volume is mounted lives on another device.
TEST(FolderList, SubFoldersTellWhichDeviceTheyLiveOn)
{
    FolderList folders;
    folders.setPath(QStringLiteral("/"));
    const wdg::FolderListModel* model = folders.folderModel();
    // Stays -1 unless "/proc" is among the root's sub-folders.
    int proc = -1;
    for (int index = 0; index < folders.ListCount(); ++index) {
        if (folders.List(index) == QLatin1String("/proc"))
            proc = index;
    }
    ASSERT_GE(proc, 0);
    // "/proc" is expected to be a separate mount here, so its device differs from that of "/". A
    // plain sub-folder of the temporary tree shares its parent's device.
    EXPECT_NE(model->listDevice(proc), model->device());
    FolderTree tree;
    tree.addFolder("plain");
    folders.setPath(tree.root());
    EXPECT_EQ(model->listDevice(0), model->device());
}

TEST(FolderList, RelativePathIsTakenFromTheCurrentFolder)
{
    FolderTree tree;
    tree.addFolder("one/two");
    FolderList folders;
    folders.setPath(tree.path("one"));
    // A relative path is resolved against the current Path, and ".." goes up one level.
    folders.setPath(QStringLiteral("two"));
    EXPECT_EQ(folders.Path(), tree.path("one/two"));
    folders.setPath(QStringLiteral(".."));
    EXPECT_EQ(folders.Path(), tree.path("one"));
}

// A path that setPath must refuse, with the error number it must raise.
struct BadPath
{
    const char* what;
    std::function<QString(const FolderTree&)> path;
    long number;
};

class SetPathFailure : public testing::TestWithParam<BadPath>
{
};

TEST_P(SetPathFailure, RaisesAndKeepsTheOldFolder)
{
    const BadPath& bad = GetParam();
    FolderTree tree;
    tree.addFolder("good/child");
    tree.addFile("good/file.txt");
    tree.addFile("plain.txt");
    const QString target = bad.path(tree);

    FolderList folders;
    FileList files;
    folders.setPath(tree.path("good"));
    files.setPath(tree.path("good"));
    QSignalSpy folderChanges(&folders, &FolderList::Change);
    QSignalSpy fileChanges(&files, &FileList::Change);

    // Both lists get the same bad path, and each must throw with the expected number and a
    // description.
    for (const std::function<void()>& attempt :
        { std::function<void()>([&] { folders.setPath(target); }),
            std::function<void()>([&] { files.setPath(target); }) }) {
        try {
            attempt();
            ADD_FAILURE() << bad.what << ": no error";
        } catch (const rec::Error& error) {
            EXPECT_EQ(error.number(), bad.number) << bad.what;
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
    // The failed calls leave both lists on their old folder and contents, with no Change emitted.
    EXPECT_EQ(folders.Path(), tree.path("good"));
    EXPECT_EQ(foldersOf(folders), QStringList { tree.path("good/child") });
    EXPECT_EQ(files.Path(), tree.path("good"));
    EXPECT_EQ(filesOf(files), QStringList { "file.txt" });
    EXPECT_EQ(folderChanges.count(), 0);
    EXPECT_EQ(fileChanges.count(), 0);
}

// Empty text is not taken as the current folder, a file is not a folder, and a name ending like a
// drive designation is just a missing path, raising PathNotFound rather than DeviceUnavailable.
INSTANTIATE_TEST_SUITE_P(Cases, SetPathFailure,
    testing::Values(BadPath { "missing folder", [](const FolderTree& t) { return t.path("gone"); },
                        wdg::WidgetError::PathNotFound },
        BadPath { "a file, not a folder", [](const FolderTree& t) { return t.path("plain.txt"); },
            wdg::WidgetError::PathNotFound },
        BadPath { "empty text", [](const FolderTree&) { return QString(); },
            wdg::WidgetError::PathNotFound },
        BadPath { "link to a missing folder",
            [](const FolderTree& t) {
                // The link is made when the path is asked for and points to a folder that does not
                // exist.
                t.addLink("dangling", t.path("gone"));
                return t.path("dangling");
            },
            wdg::WidgetError::PathNotFound },
        BadPath { "a folder named like a drive that is not there",
            [](const FolderTree& t) { return t.path("ejected") + QStringLiteral(" [DISC]"); },
            wdg::WidgetError::PathNotFound }),
    [](const testing::TestParamInfo<BadPath>& info) { return std::to_string(info.index); });

TEST(FolderList, EveryPathChangeSignalsOnce)
{
    FolderTree tree;
    tree.addFolder("a");
    FolderList folders;
    FileList files;
    QSignalSpy folderChanges(&folders, &FolderList::Change);
    QSignalSpy fileChanges(&files, &FileList::Change);
    // Re-setting the same folder counts too: the window relies on it to refresh the files.
    for (const QString& path : { tree.root(), tree.path("a"), tree.path("a") }) {
        // Three calls for each list, the last repeating the second.
        folders.setPath(path);
        files.setPath(path);
    }
    // The repeat counts too, so each list signals three times.
    EXPECT_EQ(folderChanges.count(), 3);
    EXPECT_EQ(fileChanges.count(), 3);
}

// The file list shows what the folder list has just read, even if the folder is
// gone by then, so that the two never disagree.
TEST(FileList, FollowsTheFolderListFromItsListing)
{
    FolderTree tree;
    tree.addFolder("disc/SETUP");
    tree.addFile("disc/A.EXE");
    FolderList folders;
    folders.setPath(tree.path("disc"));
    // The folder is renamed after the folder list read it, so a fresh read of its old path would
    // find nothing.
    ASSERT_TRUE(QDir().rename(tree.path("disc"), tree.path("moved")));

    FileList files;
    QSignalSpy fileChanges(&files, &FileList::Change);
    // follow takes the folder list's path and listing, giving the old path and A.EXE with one
    // Change.
    files.follow(folders);
    EXPECT_EQ(files.Path(), tree.path("disc"));
    EXPECT_EQ(files.nativePath(), folders.nativePath());
    EXPECT_EQ(filesOf(files), QStringList { "A.EXE" });
    EXPECT_EQ(fileChanges.count(), 1);
}

TEST(FolderList, ListIndexOutsideTheRangeRaises)
{
    FolderTree tree;
    tree.addFolder("only");
    tree.addFile("only.txt");
    FolderList folders;
    FileList files;
    folders.setPath(tree.root());
    files.setPath(tree.root());
    // Each list has one entry, so -1 and 1 are just outside its range.
    for (int index : { -1, 1 }) {
        EXPECT_THROW(folders.List(index), rec::Error);
        EXPECT_THROW(files.List(index), rec::Error);
    }
}

TEST(FolderList, ViewShowsTheOpenChainThenTheSubFolders)
{
    FolderTree tree;
    tree.addFolder("top/sub1");
    tree.addFolder("top/Sub2");
    FolderList folders;
    folders.setPath(tree.path("top"));
    // These are the components of the path to "top"; a path such as "/tmp/x/top" gives three.
    const QStringList parts = tree.path("top").split(u'/', Qt::SkipEmptyParts);
    const wdg::FolderListModel* model = folders.folderModel();
    // The rows are "/", one per path component, then the two sub-folders: with three components
    // that is 1 + 3 + 2 = 6.
    ASSERT_EQ(model->rowCount(), parts.size() + 1 + 2);
    EXPECT_EQ(model->index(0).data().toString(), QStringLiteral("/"));
    EXPECT_EQ(model->index(model->currentFolderRow()).data().toString(), QStringLiteral("top"));
    // Case-blind, "sub1" sorts before "Sub2", so Sub2 is the second row below the current folder.
    EXPECT_EQ(
        model->index(model->currentFolderRow() + 2).data().toString(), QStringLiteral("Sub2"));
    // The view's current index sits on the current folder's row.
    EXPECT_EQ(folders.currentIndex().row(), model->currentFolderRow());

    // Opening a row of the chain goes up to that folder.
    emit folders.activated(model->index(model->currentFolderRow() - 1));
    // One row up the chain is the tree root, the parent of "top".
    EXPECT_EQ(folders.Path(), tree.root());
}

TEST(FolderList, SuspendedViewLetsTheModelMoveAndCatchesUpOnce)
{
    FolderTree tree;
    tree.addFolder("a/b");
    tree.addFile("a/b/x.txt");
    FolderList folders;
    FileList files;
    folders.setPath(tree.root());
    {
        // Each ViewSuspension holds its list's view while it lives. Meanwhile the folder list
        // shows no model, yet setPath and List still work on the model.
        wdg::ViewSuspension holdFolders(&folders);
        wdg::ViewSuspension holdFiles(&files);
        EXPECT_EQ(folders.model(), nullptr);
        folders.setPath(tree.path("a/b"));
        files.setPath(tree.path("a/b"));
        EXPECT_EQ(filesOf(files), QStringList { "x.txt" });
        folders.setPath(tree.path("a"));
        EXPECT_EQ(foldersOf(folders), QStringList { tree.path("a/b") });
    }
    // Leaving the scope puts the models back and the current index on the current folder's row.
    EXPECT_EQ(folders.model(), folders.folderModel());
    EXPECT_EQ(files.model(), files.fileModel());
    EXPECT_EQ(folders.currentIndex().row(), folders.folderModel()->currentFolderRow());
}

TEST(FolderList, ListingsKeptDuringLongWorkFollowChangesOnDisc)
{
    FolderTree tree;
    tree.addFolder("dir");
    tree.addFile("dir/first.txt");
    // An old modification time lets the listing be kept rather than read again.
    const timespec old[2] = { { 1000000000, 0 }, { 1000000000, 0 } };
    // utimensat sets both the access and the modification time, with AT_FDCWD resolving the path
    // from the working directory.
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(tree.path("dir")).constData(), old, 0), 0);

    FileList files;
    wdg::ViewSuspension hold(&files);
    files.setPath(tree.path("dir"));
    EXPECT_EQ(filesOf(files), QStringList { "first.txt" });
    // Adding a file sets the folder's modification time to now, which no longer matches the kept
    // listing, so the second setPath reads the folder again.
    tree.addFile("dir/second.txt");
    files.setPath(tree.path("dir"));
    EXPECT_EQ(filesOf(files), (QStringList { "first.txt", "second.txt" }));
}

} // namespace
