#include "FolderReadAhead.h"

#include "recordset/Error.h"
#include "widgets/DirectoryListing.h"
#include "widgets/FolderHandle.h"

namespace {

// How many of the folders the walk takes next the second thread may read: each
// read and not yet taken holds an open descriptor, so enough to keep the second
// thread busy through a run of small folders, few enough to stay far from the
// process's limit on open files.
constexpr size_t ReadAheadWindow = 64;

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
    bool taken = false;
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
    request.taken = true;
    // Taking a folder moves the window the second thread reads in.
    const bool wakeReader = readerIdle_;
    if (request.progress == Request::Progress::Waiting) {
        request.progress = Request::Progress::Started;
        lock.unlock();
        if (wakeReader)
            changed_.notify_all();
        return read(request);
    }
    changed_.wait(lock, [&] { return request.progress == Request::Progress::Done; });
    lock.unlock();
    if (wakeReader)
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
        Batch& newest = batches_.back();
        while (newest.firstNotTaken < newest.requests.size()
            && newest.requests[newest.firstNotTaken]->taken)
            ++newest.firstNotTaken;
        if (newest.firstNotTaken < newest.requests.size())
            break;
        batches_.pop_back();
    }
    // The folders the walk takes next, in the order it takes them: the batch
    // queued last first. The first of them nobody has started is left to the walk.
    size_t position = 0;
    bool passedWalksOwn = false;
    for (auto batch = batches_.rbegin(); batch != batches_.rend(); ++batch) {
        for (size_t index = batch->firstNotTaken; index < batch->requests.size(); ++index) {
            const std::shared_ptr<Request>& request = batch->requests[index];
            if (request->taken)
                continue;
            if (position++ == ReadAheadWindow)
                return nullptr;
            if (request->progress != Request::Progress::Waiting)
                continue;
            if (passedWalksOwn)
                return request;
            passedWalksOwn = true;
        }
    }
    return nullptr;
}

void FolderReadAhead::readAhead()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        std::shared_ptr<Request> request;
        readerIdle_ = true;
        changed_.wait(lock, [&] { return stopping_ || (request = nextWaiting()); });
        readerIdle_ = false;
        if (stopping_)
            return;
        request->progress = Request::Progress::Started;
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
