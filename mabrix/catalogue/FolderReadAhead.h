// Opens and lists the sub-folders of a walk on a second thread while the walk
// gathers files, so that waiting on the disc overlaps the walk's own work. The
// walk queues a folder's sub-folders once it has gathered that folder's files,
// and takes them back one by one in the same order; nothing is read before the
// walk has reached the parent, and what the walk takes is exactly what it would
// have read itself. The second thread reads only among the next folders the walk
// will take, in the order it takes them (the folders queued last first, as a
// depth-first walk needs them first), and leaves the first of them nobody has
// started to the walk, so that both read at once instead of one waiting for the
// other. A folder the second thread has not started yet is read by the walk
// itself rather than waited for.
#pragma once

#include <QByteArray>
#include <QList>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace wdg {
struct DirectoryListing;
class FolderHandle;
} // namespace wdg

class FolderReadAhead
{
public:
    using Handle = std::shared_ptr<const wdg::FolderHandle>;
    using Listing = std::shared_ptr<const wdg::DirectoryListing>;

    struct Folder
    {
        enum class State { Listed, OnAnotherMount, Unreadable };
        State state = State::Unreadable;
        Handle handle; // set when listed
        Listing listing; // set when listed
    };

    class Request;
    using Requests = std::vector<std::shared_ptr<Request>>;

    // The walk stays on the volume `device` and the mount `mountId` (as FolderHandle
    // tells them); a sub-folder elsewhere is OnAnotherMount and left unread.
    FolderReadAhead(quint64 device, quint64 mountId);
    // Stops the second thread; folders queued and not taken are dropped.
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // The sub-folders `names` of parent, to be taken in this order.
    Requests queue(const Handle& parent, const QList<QByteArray>& names);
    // The folder, opened and listed; waits while the second thread reads it.
    Folder take(Request& request);

private:
    Folder read(const Request& request) const;
    void readAhead();
    // The next request for the second thread; null when none.
    std::shared_ptr<Request> nextWaiting();

    struct Batch
    {
        Requests requests;
        size_t firstNotTaken = 0;
    };

    const quint64 device_;
    const quint64 mountId_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Batch> batches_;
    bool readerIdle_ = false; // the second thread waits for work
    bool stopping_ = false;
    std::thread reader_;
};
