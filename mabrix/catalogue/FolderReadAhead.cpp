#include "FolderReadAhead.h"

#include "recordset/Error.h"
#include "widgets/DirectoryListing.h"
#include "widgets/FolderHandle.h"

namespace {

// Folders read and not yet taken, each holding an open descriptor: enough to
// keep the second thread busy through a run of small folders, few enough to stay
// far from the process's limit on open files.
constexpr int MostReadAhead = 128;

} // namespace

class FolderReadAhead::Request
{
public:
    enum class Progress { Waiting, Started, Done };

    Request(Handle parent, QByteArray name)
        : parent(std::move(parent))
        , name(std::move(name))
    { }

    const Handle parent;
    const QByteArray name;
    Progress progress = Progress::Waiting;
    Folder folder;
    std::exception_ptr failure; // anything but a folder that cannot be read
};

FolderReadAhead::FolderReadAhead(quint64 device, quint64 mountId)
    : device_(device)
    , mountId_(mountId)
    , reader_([this] { readAhead(); })
{ }

FolderReadAhead::~FolderReadAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    reader_.join();
}

FolderReadAhead::Requests FolderReadAhead::queue(
    const Handle& parent, const QList<QByteArray>& names)
{
    Batch batch;
    batch.requests.reserve(size_t(names.size()));
    for (const QByteArray& name : names)
        batch.requests.push_back(std::make_shared<Request>(parent, name));
    Requests requests = batch.requests;
    if (!requests.empty()) {
        {
            const std::lock_guard lock(mutex_);
            batches_.push_back(std::move(batch));
        }
        changed_.notify_all();
    }
    return requests;
}

FolderReadAhead::Folder FolderReadAhead::take(Request& request)
{
    std::unique_lock lock(mutex_);
    if (request.progress == Request::Progress::Waiting) {
        request.progress = Request::Progress::Started;
        lock.unlock();
        return read(request);
    }
    changed_.wait(lock, [&] { return request.progress == Request::Progress::Done; });
    // The second thread is woken only when it waits for room: woken while it
    // waits for work, it would find none and sleep again.
    const bool hadNoRoom = readyAhead_-- == MostReadAhead;
    lock.unlock();
    if (hadNoRoom)
        changed_.notify_all();
    if (request.failure)
        std::rethrow_exception(request.failure);
    return std::move(request.folder);
}

FolderReadAhead::Folder FolderReadAhead::read(const Request& request) const
{
    try {
        wdg::FolderHandle handle = request.parent->openChild(request.name);
        if (handle.device() != device_ || handle.mountId() != mountId_)
            return { Folder::State::OnAnotherMount, {}, {} };
        auto listing = std::make_shared<const wdg::DirectoryListing>(handle.list());
        return { Folder::State::Listed,
            std::make_shared<const wdg::FolderHandle>(std::move(handle)), std::move(listing) };
    } catch (const rec::Error&) {
        return { Folder::State::Unreadable, {}, {} };
    }
}

std::shared_ptr<FolderReadAhead::Request> FolderReadAhead::nextWaiting()
{
    while (!batches_.empty()) {
        Batch& batch = batches_.back();
        while (batch.next < batch.requests.size()) {
            const std::shared_ptr<Request>& request = batch.requests[batch.next++];
            if (request->progress == Request::Progress::Waiting)
                return request;
        }
        batches_.pop_back();
    }
    return nullptr;
}

void FolderReadAhead::readAhead()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        std::shared_ptr<Request> request;
        changed_.wait(lock, [&] {
            return stopping_ || (readyAhead_ < MostReadAhead && (request = nextWaiting()));
        });
        if (stopping_)
            return;
        request->progress = Request::Progress::Started;
        ++readyAhead_;
        lock.unlock();
        try {
            request->folder = read(*request);
        } catch (...) {
            request->failure = std::current_exception();
        }
        lock.lock();
        request->progress = Request::Progress::Done;
        changed_.notify_all();
    }
}
