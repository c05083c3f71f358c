// The checks the image's folder tree makes on the entries a reader hands it,
// whatever file system they came from.
#include "images/ImageTree.h"
#include "images/ImageError.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This is one path handed to the tree, either as a folder or as a file.
struct Entry
{
    QByteArray path;
    bool folder;
};

// A chain of folders "d", "d/d" ... of the given depth, each with its entry.
QList<Entry> nested(int levels)
{
    QList<Entry> chain;
    QByteArray path = "d";
    // The path gains "/d" after each level, so nested(3) yields "d", "d/d" and "d/d/d".
    for (int level = 1; level <= levels; ++level, path += "/d")
        chain.append({ path, true });
    return chain;
}

// Each case's entries are added in order, then finish() is called. The case passes if nothing
// throws and causeHas is empty, or if an ImageError is thrown whose cause contains causeHas.
// Acceptance depends on the whole set of entries: the first case lists folders after their files
// and is still accepted.
TEST(ImageTree, RefusesWhatNoSoundFileSystemHolds)
{
    const struct
    {
        const char* what;
        QList<Entry> entries;
        const char* causeHas; // empty: the tree is accepted
    } cases[] = {
        { "folders after their files", { { "a/b/c.txt", false }, { "a/b", true }, { "a", true } },
            "" },
        { "a parent named dot-dot", { { "a", true }, { "a/../x.exe", false } },
            "\"..\" in \"a/../x.exe\" is not a file name" },
        { "an empty name", { { "a", true }, { "a//x.exe", false } }, "is not a file name" },
        { "a file twice", { { "x.exe", false }, { "x.exe", false } },
            "two entries are named \"x.exe\"" },
        { "a folder twice", { { "a", true }, { "a", true } }, "two entries are named \"a\"" },
        { "a file and a folder of one name", { { "a", false }, { "a", true } },
            "two entries are named \"a\"" },
        { "a folder with no entry of its own", { { "a/b.txt", false } },
            "the folder \"a\" has no entry of its own" },
        { "255 levels", nested(255), "" },
        { "256 levels", nested(256), "nested deeper than 255 levels" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Room for the entries and every folder they imply.
        ImageTree tree(QStringLiteral("/discs/t.iso"), "/discs/t.iso", 1 << 20);
        try {
            for (const Entry& entry : c.entries) {
                if (entry.folder)
                    tree.addFolder(entry.path);
                else
                    tree.addFile(entry.path);
            }
            tree.finish();
            EXPECT_STREQ(c.causeHas, "");
        } catch (const ImageError& error) {
            // An accepted case that throws anyway fails here, and its cause is printed.
            EXPECT_NE(c.causeHas[0], '\0') << qPrintable(error.cause());
            EXPECT_TRUE(error.cause().contains(QLatin1String(c.causeHas)))
                << qPrintable(error.cause());
        }
    }
}

// With a budget of ten LeastEntryBytes, calls 0 through 10 succeed. The call with added == 11
// throws, so the increment is skipped and added stays at 11. If nothing throws, added reaches 1000
// and the final check fails.
TEST(ImageTree, MoreEntriesThanTheImageHasRoomForEndTheReading)
{
    ImageTree tree(QStringLiteral("/discs/t.iso"), "/discs/t.iso", 10 * ImageTree::LeastEntryBytes);
    int added = 0;
    try {
        for (; added < 1000; ++added)
            tree.addFile("f" + QByteArray::number(added));
    } catch (const ImageError& error) {
        EXPECT_TRUE(error.cause().contains(QLatin1String("a directory loop")));
    }
    EXPECT_EQ(added, 11);
}

// The same names, on the host and in an image, are listed alike: in the same
// order, with the same text (a name that is no UTF-8 read as Latin-1).
TEST(ImageTree, ListsTheNamesAsTheHostListsThem)
{
    // "A", "a" and "b" test case ordering. One folder name is valid non-ASCII UTF-8, one file name
    // holds a byte that is not UTF-8, and "10.no" and "9.no" test the order of digits.
    const QList<QByteArray> folders { "b", "A", "a", "\xc3\x89t\xc3\xa9" };
    const QList<QByteArray> files { "Z.TXT", "y.exe", "\xe9t\xe9.txt", "_x", "10.no", "9.no" };
    QTemporaryDir host;
    ImageTree tree(QStringLiteral("/discs/t.iso"), "/discs/t.iso", 1 << 20);
    for (const QByteArray& folder : folders) {
        // Each name is created on the host with the same bytes handed to the tree, so both
        // listings start from identical raw names.
        ASSERT_EQ(mkdir((QFile::encodeName(host.path()) + '/' + folder).constData(), 0700), 0);
        tree.addFolder(folder);
    }
    for (const QByteArray& file : files) {
        // This makes an empty file; the descriptor is closed at once.
        const int made = open((QFile::encodeName(host.path()) + '/' + file).constData(),
            O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(made, 0);
        close(made);
        tree.addFile(file);
    }
    tree.finish();

    // The image tree is listed at the path given as its root in the constructor.
    const auto inImage = tree.listing("/discs/t.iso");
    const auto onHost = wdg::DirectoryListing::read(QFile::encodeName(host.path()));
    EXPECT_EQ(inImage->files, onHost.files);
    ASSERT_EQ(inImage->folders.size(), onHost.folders.size());
    for (qsizetype index = 0; index < onHost.folders.size(); ++index) {
        EXPECT_EQ(inImage->folders[index].name, onHost.folders[index].name);
        // Both the displayed name and the raw native bytes must match for every folder.
        EXPECT_EQ(inImage->folders[index].nativeName, onHost.folders[index].nativeName);
    }
}

} // namespace
