/*
 * Queues batches from the reading thread to the building thread. The reading side fills filling_
 * without locking and hands it over under mutex_ when it is full or at the end. hand blocks while
 * MostBatchesWaiting batches wait, and next blocks until a batch or the end arrives. Both waits
 * share one condition variable, so each change notifies all waiters.
 */
#include "EntryStream.h"

bool EntryStream::add(Kind kind, QByteArrayView path)
{
    // Entries keep offsets into text rather than views, because appending may move text's bytes.
    filling_.entries.push_back({ kind, filling_.text.size(), path.size() });
    filling_.text.append(path);
    if (filling_.entries.size() >= EntriesPerBatch || filling_.text.size() >= PathBytesPerBatch)
        hand(false);
    return !abandoned_;
}

void EntryStream::end()
{
    hand(true);
}

void EntryStream::refuse(const QString& cause)
{
    filling_.refusal = cause;
    hand(true);
}

void EntryStream::fail(std::exception_ptr failure)
{
    filling_.failure = std::move(failure);
    hand(true);
}

void EntryStream::hand(bool last)
{
    {
        std::unique_lock lock(mutex_);
        // Once abandoned, the batch is dropped, and a reading side blocked on a full queue wakes
        // and stops.
        changed_.wait(lock, [this] { return abandoned_ || waiting_.size() < MostBatchesWaiting; });
        if (abandoned_)
            return;
        waiting_.push_back(std::exchange(filling_, {}));
        filling_.entries.reserve(EntriesPerBatch);
        ended_ = last;
    }
    changed_.notify_all();
}

bool EntryStream::next(Batch& batch)
{
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !waiting_.empty() || ended_; });
        // Ended with nothing waiting means every batch has been taken.
        if (waiting_.empty())
            return false;
        batch = std::move(waiting_.front());
        waiting_.pop_front();
    }
    changed_.notify_all();
    if (batch.failure)
        std::rethrow_exception(batch.failure);
    return true;
}

void EntryStream::abandon()
{
    {
        const std::lock_guard lock(mutex_);
        abandoned_ = true;
    }
    changed_.notify_all();
}
