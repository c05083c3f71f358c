#include "TextFeed.h"

#include "ColumnData.h"
#include "Driver.h"
#include "TextPool.h"

namespace rec {

namespace {

// Rows a batch carries at most: large enough that handing it over costs nothing
// much, small enough that the worker starts soon and the copies stay in the
// cache; and bytes, for rows of long texts.
constexpr uint32_t BatchRows = 4096;
constexpr size_t BatchBytes = size_t(4) << 20;
// Batches waiting for the worker before the reader waits in turn.
constexpr size_t MostWaiting = 4;

} // namespace

TextFeed::TextFeed(std::vector<Source> sources)
    : sources_(std::move(sources))
    , worker_([this] { work(); })
{ }

TextFeed::~TextFeed()
{
    {
        const std::lock_guard lock(mutex_);
        if (!ending_)
            abandoned_ = true;
        ending_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable())
        worker_.join();
}

void TextFeed::add(const ResultCursor& cursor)
{
    for (const Source& source : sources_) {
        if (const std::optional<QByteArrayView> text = cursor.textOrNull(source.cursorColumn)) {
            filling_.bytes.insert(filling_.bytes.end(), text->begin(), text->end());
            filling_.ends.push_back(filling_.bytes.size());
        } else {
            filling_.ends.push_back(NullCell);
        }
    }
    if (++filling_.rows == BatchRows || filling_.bytes.size() >= BatchBytes)
        handOver();
}

void TextFeed::handOver()
{
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return full_.size() < MostWaiting; });
    full_.push_back(std::move(filling_));
    if (spare_.empty()) {
        filling_ = Batch();
    } else {
        filling_ = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    changed_.notify_all();
}

void TextFeed::finish()
{
    if (filling_.rows)
        handOver();
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    worker_.join();
    if (failure_)
        std::rethrow_exception(failure_);
}

void TextFeed::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return ending_ || !full_.empty(); });
        if (abandoned_ || (ending_ && full_.empty()))
            return;
        Batch batch = std::move(full_.front());
        full_.pop_front();
        lock.unlock();
        changed_.notify_all();
        if (!failure_) {
            try {
                keep(batch);
            } catch (...) {
                failure_ = std::current_exception();
            }
        }
        batch.bytes.clear();
        batch.ends.clear();
        batch.rows = 0;
        lock.lock();
        spare_.push_back(std::move(batch));
    }
}

namespace {

// Walks the texts of a batch ahead of the rows being kept, telling each pool
// what it is about to be asked. The first walk works out the hashes of the texts
// whose pools want them, for the walks after it and for the keeping itself.
class Announcer
{
public:
    Announcer(const std::vector<TextFeed::Source>& sources, const std::vector<char>& bytes,
        const std::vector<uint64_t>& ends, std::vector<uint64_t>& hashes, TextPool::Prepare what)
        : sources_(sources)
        , bytes_(bytes)
        , ends_(ends)
        , hashes_(hashes)
        , what_(what)
    { }

    // A cell whose hash is not worked out.
    static constexpr uint64_t Unhashed = ~uint64_t(0);

    // Announces the cells up to (not including) cell until.
    void announceUntil(size_t until)
    {
        for (; next_ < until && next_ < ends_.size(); ++next_) {
            const uint64_t end = ends_[next_];
            if (end == TextFeed::NullCell)
                continue;
            const TextPool& pool = sources_[next_ % sources_.size()].column->pool();
            if (what_ == TextPool::Prepare::Slot) {
                hashes_[next_] = pool.worthPreparing() ? TextPool::hashOf(QByteArrayView(
                                     bytes_.data() + start_, qsizetype(end - start_)))
                                                       : Unhashed;
            }
            if (hashes_[next_] != Unhashed)
                pool.prepareFor(uint32_t(hashes_[next_]), what_);
            start_ = end;
        }
    }

private:
    const std::vector<TextFeed::Source>& sources_;
    const std::vector<char>& bytes_;
    const std::vector<uint64_t>& ends_;
    std::vector<uint64_t>& hashes_;
    TextPool::Prepare what_;
    size_t next_ = 0;
    uint64_t start_ = 0;
};

} // namespace

void TextFeed::keep(const Batch& batch)
{
    // The texts some rows ahead are announced to their pools, so that the table
    // lookups of those rows find what they read fetched already: first the table
    // slot, a few rows later where the equal text the slot points to lies, a few
    // rows later still its bytes.
    constexpr uint32_t SlotRowsAhead = 24;
    constexpr uint32_t OffsetRowsAhead = 16;
    constexpr uint32_t TextRowsAhead = 8;
    hashes_.assign(batch.ends.size(), Announcer::Unhashed);
    Announcer slotsAhead(sources_, batch.bytes, batch.ends, hashes_, TextPool::Prepare::Slot);
    Announcer offsetsAhead(sources_, batch.bytes, batch.ends, hashes_, TextPool::Prepare::Offset);
    Announcer textsAhead(sources_, batch.bytes, batch.ends, hashes_, TextPool::Prepare::Text);
    const char* bytes = batch.bytes.data();
    uint64_t start = 0;
    size_t cell = 0;
    for (uint32_t row = 0; row < batch.rows; ++row) {
        slotsAhead.announceUntil((size_t(row) + SlotRowsAhead) * sources_.size());
        offsetsAhead.announceUntil((size_t(row) + OffsetRowsAhead) * sources_.size());
        textsAhead.announceUntil((size_t(row) + TextRowsAhead) * sources_.size());
        for (const Source& source : sources_) {
            const uint64_t end = batch.ends[cell++];
            if (end == NullCell) {
                source.column->appendText(std::nullopt);
            } else {
                const uint64_t hash = hashes_[cell - 1];
                source.column->appendText(QByteArrayView(bytes + start, qsizetype(end - start)),
                    hash == Announcer::Unhashed ? std::nullopt : std::optional(uint32_t(hash)));
                start = end;
            }
        }
    }
}

} // namespace rec
