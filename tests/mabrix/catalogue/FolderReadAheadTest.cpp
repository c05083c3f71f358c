#include "catalogue/FolderReadAhead.h"
#include "../LibraryTestKit.h"
#include "widgets/DirectoryListing.h"
#include "widgets/FolderHandle.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using mabrixtest::makeTree;

// A tree wide and deep enough that the second thread runs ahead of the walk
// through several levels at once: 12 top folders of 12 sub-folders, each with
// files of its own, so that a folder handed back in the wrong place shows as a
// wrong name in the wrong folder.
QStringList wideTree()
{
    QStringList entries;
    for (int top = 0; top < 12; ++top) {
        const QString topFolder = QStringLiteral("T%1").arg(top);
        entries << topFolder + QStringLiteral("/top%1.txt").arg(top);
        for (int sub = 0; sub < 12; ++sub)
            entries << topFolder + QStringLiteral("/S%1/f%2-%1.txt").arg(sub).arg(top);
    }
    return entries;
}

// Every folder's files, walked depth-first with folders read by `readFolder`.
using ReadFolder = std::function<FolderReadAhead::Folder(
    const FolderReadAhead::Handle&, const wdg::DirectoryListing&, int index)>;

void walk(const FolderReadAhead::Handle& handle, const wdg::DirectoryListing& listing,
    const QString& path, const ReadFolder& readFolder, QStringList& seen)
{
    for (const QString& file : listing.files)
        seen << path + u'/' + file;
    for (int index = 0; index < listing.folders.size(); ++index) {
        const FolderReadAhead::Folder folder = readFolder(handle, listing, index);
        if (folder.state == FolderReadAhead::Folder::State::Listed)
            walk(folder.handle, *folder.listing, path + u'/' + listing.folders[index].name,
                readFolder, seen);
        else
            seen << path + u'/' + listing.folders[index].name + QStringLiteral(" (not read)");
    }
}

QStringList walkThrough(const QString& root, FolderReadAhead* readAhead)
{
    const auto handle = std::make_shared<const wdg::FolderHandle>(
        wdg::FolderHandle::open(QFile::encodeName(root)));
    const wdg::DirectoryListing listing = handle->list();
    QStringList seen;
    if (!readAhead) {
        walk(
            handle, listing, {},
            [](const FolderReadAhead::Handle& parent, const wdg::DirectoryListing& listing,
                int index) {
                wdg::FolderHandle child = parent->openChild(listing.folders[index].nativeName);
                auto childListing = std::make_shared<const wdg::DirectoryListing>(child.list());
                return FolderReadAhead::Folder { FolderReadAhead::Folder::State::Listed,
                    std::make_shared<const wdg::FolderHandle>(std::move(child)),
                    std::move(childListing) };
            },
            seen);
        return seen;
    }
    // As the walk queues: all sub-folders of a folder at once, then takes them in turn.
    std::map<const wdg::DirectoryListing*, FolderReadAhead::Requests> queued;
    walk(
        handle, listing, {},
        [&](const FolderReadAhead::Handle& parent, const wdg::DirectoryListing& listing,
            int index) {
            auto& requests = queued[&listing];
            if (index == 0) {
                QList<QByteArray> names;
                for (const auto& folder : listing.folders)
                    names << folder.nativeName;
                requests = readAhead->queue(parent, names);
            }
            return readAhead->take(*requests[size_t(index)]);
        },
        seen);
    return seen;
}

TEST(FolderReadAhead, HandsBackEveryFolderAsReadingItInTurnWould)
{
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("disc"));
    makeTree(root, wideTree());
    const auto rootHandle = wdg::FolderHandle::open(QFile::encodeName(root));

    const QStringList expected = walkThrough(root, nullptr);
    ASSERT_EQ(expected.size(), 12 + 12 * 12);
    for (int round = 0; round < 5; ++round) {
        FolderReadAhead readAhead(rootHandle.device(), rootHandle.mountId());
        EXPECT_EQ(walkThrough(root, &readAhead), expected) << "round " << round;
    }
}

// A name gone since its parent was listed, and a file in a folder's place, cannot
// be read; the folders around them are read all the same, each with its own
// listing.
TEST(FolderReadAhead, FoldersThatCannotBeOpenedAreToldApartFromTheirNeighbours)
{
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("disc"));
    makeTree(
        root, { QStringLiteral("a/A.txt"), QStringLiteral("file"), QStringLiteral("c/C.txt") });
    const auto handle = std::make_shared<const wdg::FolderHandle>(
        wdg::FolderHandle::open(QFile::encodeName(root)));
    FolderReadAhead readAhead(handle->device(), handle->mountId());

    const FolderReadAhead::Requests requests
        = readAhead.queue(handle, { "a", "gone", "file", "c" });
    const struct
    {
        FolderReadAhead::Folder::State state;
        QStringList files;
    } expected[] = {
        { FolderReadAhead::Folder::State::Listed, { QStringLiteral("A.txt") } },
        { FolderReadAhead::Folder::State::Unreadable, {} },
        { FolderReadAhead::Folder::State::Unreadable, {} },
        { FolderReadAhead::Folder::State::Listed, { QStringLiteral("C.txt") } },
    };
    for (size_t index = 0; index < std::size(expected); ++index) {
        const FolderReadAhead::Folder taken = readAhead.take(*requests[index]);
        EXPECT_EQ(taken.state, expected[index].state) << index;
        EXPECT_EQ(taken.listing ? taken.listing->files : QStringList(), expected[index].files)
            << index;
        EXPECT_EQ(bool(taken.handle), taken.state == FolderReadAhead::Folder::State::Listed);
    }
}

// A walk that stops early (cancelled) leaves folders queued and some read
// ahead; ending the read-ahead then neither hangs nor leaks their handles.
TEST(FolderReadAhead, EndsAtOnceWithFoldersStillQueued)
{
    QTemporaryDir folder;
    const QString root = folder.filePath(QStringLiteral("disc"));
    QStringList entries;
    for (int index = 0; index < 400; ++index)
        entries << QStringLiteral("F%1/").arg(index);
    makeTree(root, entries);
    const auto handle = std::make_shared<const wdg::FolderHandle>(
        wdg::FolderHandle::open(QFile::encodeName(root)));
    QList<QByteArray> names;
    for (const auto& listed : handle->list().folders)
        names << listed.nativeName;

    std::weak_ptr<const wdg::FolderHandle> readAheadHandle;
    {
        FolderReadAhead readAhead(handle->device(), handle->mountId());
        const FolderReadAhead::Requests requests = readAhead.queue(handle, names);
        const FolderReadAhead::Folder first = readAhead.take(*requests.front());
        ASSERT_EQ(first.state, FolderReadAhead::Folder::State::Listed);
        const FolderReadAhead::Folder second = readAhead.take(*requests[1]);
        readAheadHandle = second.handle;
    }
    EXPECT_TRUE(readAheadHandle.expired());
    EXPECT_EQ(handle.use_count(), 1);
}

} // namespace
