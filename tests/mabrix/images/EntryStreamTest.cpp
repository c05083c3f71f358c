// The hand-over of an image's entries between the thread that reads the image and
// the one that builds its tree: nothing lost, reordered or cut at a batch's end,
// a refusal arriving after the entries before it, and neither side left waiting
// when the other stops early.
#include "images/EntryStream.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

// padding lengthens the path by that many bytes.
QByteArray pathOf(int index, int padding = 0)
{
    return "folder" + QByteArray::number(index / 10) + '/' + QByteArray(padding, 'x') + "file"
        + QByteArray::number(index);
}

struct Received
{
    QList<QByteArray> paths;
    QList<EntryStream::Kind> kinds;
    QString refusal;
};

Received receiveAll(EntryStream& stream)
{
    Received received;
    EntryStream::Batch batch;
    while (stream.next(batch)) {
        for (const EntryStream::Entry& entry : batch.entries) {
            received.paths << batch.path(entry).toByteArray();
            received.kinds << entry.kind;
        }
        if (!batch.refusal.isEmpty())
            received.refusal = batch.refusal;
    }
    return received;
}

TEST(EntryStream, HandsOverEveryEntryInOrderAcrossBatches)
{
    // Counts around the size of a batch and many batches past what may wait at
    // once; long paths, which fill a batch before its count of entries.
    const struct
    {
        int entries;
        QString refusal;
        int padding = 0;
    } cases[] = {
        { 0, {} },
        { 1, {} },
        { 2047, {} },
        { 2048, {} },
        { 2049, QStringLiteral("it is damaged") },
        { 100'000, {} },
        { 100'000, QStringLiteral("a file reaches past the end") },
        { 20'000, {}, 1000 },
    };
    for (const auto& c : cases) {
        EntryStream stream;
        std::thread reading([&] {
            for (int index = 0; index < c.entries; ++index)
                stream.add(index % 7 ? EntryStream::Kind::File : EntryStream::Kind::Folder,
                    pathOf(index, c.padding));
            if (c.refusal.isEmpty())
                stream.end();
            else
                stream.refuse(c.refusal);
        });
        const Received received = receiveAll(stream);
        reading.join();

        ASSERT_EQ(received.paths.size(), c.entries) << c.entries;
        for (int index = 0; index < c.entries; ++index) {
            ASSERT_EQ(received.paths[index], pathOf(index, c.padding)) << index;
            ASSERT_EQ(received.kinds[index],
                index % 7 ? EntryStream::Kind::File : EntryStream::Kind::Folder);
        }
        EXPECT_EQ(received.refusal, c.refusal) << c.entries;
    }
}

TEST(EntryStream, AFailureOfTheReadingSideReachesTheBuildingSideAfterTheEntriesBeforeIt)
{
    EntryStream stream;
    std::thread reading([&] {
        for (int index = 0; index < 5000; ++index)
            stream.add(EntryStream::Kind::File, pathOf(index));
        stream.fail(std::make_exception_ptr(std::runtime_error("out of memory")));
    });
    int received = 0;
    EntryStream::Batch batch;
    try {
        while (stream.next(batch))
            received += int(batch.entries.size());
        ADD_FAILURE() << "the failure was not passed on";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "out of memory");
    }
    reading.join();
    EXPECT_GT(received, 0); // the whole batches before it
}

// The building side refuses the image early (a directory loop): the reading side,
// held up because the batches waiting are many, is let go and told to stop.
TEST(EntryStream, AbandoningStopsAReadingSideThatIsAhead)
{
    EntryStream stream;
    int added = 0;
    std::thread reading([&] {
        while (stream.add(EntryStream::Kind::File, pathOf(added)))
            ++added;
        stream.refuse(QStringLiteral("too late to be heard"));
    });
    EntryStream::Batch batch;
    ASSERT_TRUE(stream.next(batch));
    EXPECT_EQ(batch.path(batch.entries.front()), pathOf(0));
    stream.abandon();
    reading.join();
    EXPECT_GT(added, 0);
}

} // namespace
