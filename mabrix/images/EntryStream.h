// The entries of an image's folder tree, handed in the order they were found
// from the thread that reads the image to the thread that builds its tree, a
// batch at a time, so that the two overlap. The reading side adds entries and
// ends the stream, or refuses the image with a cause; the building side takes
// batches until the end, or abandons the stream when it refuses the image
// itself, which tells the reading side to stop.
#pragma once

#include <QByteArray>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <vector>

class EntryStream
{
public:
    enum class Kind { Folder, File };

    struct Entry
    {
        Kind kind;
        qsizetype start; // the path's place in the batch's text
        qsizetype length;
    };

    struct Batch
    {
        QByteArray text;
        std::vector<Entry> entries;
        QString refusal; // when set, the image is refused after the entries above
        std::exception_ptr failure; // an unexpected failure of the reading side

        QByteArrayView path(const Entry& entry) const
        {
            return QByteArrayView(text).sliced(entry.start, entry.length);
        }
    };

    // Reading side. add() is false once the building side has abandoned the stream.
    bool add(Kind kind, QByteArrayView path);
    void end();
    void refuse(const QString& cause);
    void fail(std::exception_ptr failure);

    // Building side: the next batch, waiting for it; false after the last one.
    bool next(Batch& batch);
    void abandon();

private:
    void hand(bool last);

    // A batch is handed over when either is reached; what waits stays small
    // however long the paths of an image are.
    static constexpr size_t EntriesPerBatch = 2048;
    static constexpr qsizetype PathBytesPerBatch = 256 * 1024;
    static constexpr size_t MostBatchesWaiting = 16;

    Batch filling_; // the reading side's own
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> waiting_;
    bool ended_ = false;
    std::atomic<bool> abandoned_ = false;
};
