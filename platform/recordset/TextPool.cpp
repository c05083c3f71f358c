#include "TextPool.h"

#include "Error.h"
#include "ReservedPages.h"

#include <cstring>
#include <limits>

namespace rec {

namespace {

// Texts looked up before deciding whether repeats are common enough to keep looking,
// and texts stored before their bytes are taken as typical of the rest.
constexpr uint32_t SampleSize = 16384;
// Texts at least this long on average (paths) are worth looking up even when the
// sample shows few repeats: a text kept once more costs its bytes and an offset,
// a lookup a few bytes of table while loading lasts, and the repeats of a column
// drawing on many texts only show once most of them have been seen.
constexpr size_t LongText = 16;

bool hasHighBit(QByteArrayView text)
{
    // Eight bytes at a time: names and paths are mostly shorter than 32 bytes.
    uint64_t bits = 0;
    const char* p = text.data();
    qsizetype n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        bits |= word;
    }
    for (; n > 0; ++p, --n)
        bits |= static_cast<unsigned char>(*p);
    return bits & 0x8080808080808080ull;
}

} // namespace

uint32_t TextPool::hashOf(QByteArrayView text)
{
    // FNV-1a over 8-byte words, quick for short file names and paths, then mixed
    // through so that texts differing in one byte anywhere land far apart.
    uint64_t hash = 0xcbf29ce484222325ull ^ uint64_t(text.size());
    const char* p = text.data();
    qsizetype n = text.size();
    while (n >= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        hash ^= hash >> 29;
        p += 8;
        n -= 8;
    }
    uint64_t last = 0;
    if (n > 0)
        std::memcpy(&last, p, size_t(n));
    hash = (hash ^ last) * 0x100000001b3ull;
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdull;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ull;
    hash ^= hash >> 33;
    return uint32_t(hash);
}

void TextPool::expect(uint32_t texts)
{
    expected_ = texts;
    reserveUntouched(offsets_, size_t(texts) + 1);
    nonAscii_.reserve(withRoomToGrow(size_t(texts) / 64 + 1));
}

uint32_t TextPool::append(QByteArrayView text)
{
    if (size() == SampleSize && expected_ > SampleSize) {
        // The rest is reckoned from the sample, an eighth more for texts running longer.
        const size_t perText = bytes_.size() / SampleSize + 1;
        bytes_.reserve(bytes_.size() + size_t(expected_ - SampleSize) * perText * 9 / 8);
    }
    const size_t end = bytes_.size() + size_t(text.size());
    if (end > std::numeric_limits<uint32_t>::max()
        || offsets_.size() >= std::numeric_limits<uint32_t>::max())
        throw Error(
            Error::ProviderError, QStringLiteral("Too much text in one column to hold in memory."));
    const uint32_t id = uint32_t(offsets_.size() - 1);
    bytesFaulted_.keepAhead(bytes_, size_t(text.size()));
    offsetsFaulted_.keepAhead(offsets_, 1);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    offsets_.push_back(uint32_t(end));
    if ((id & 63) == 0)
        nonAscii_.push_back(0);
    if (hasHighBit(text))
        nonAscii_[id >> 6] |= uint64_t(1) << (id & 63);
    return id;
}

uint32_t TextPool::intern(QByteArrayView text, std::optional<uint32_t> hash)
{
    if (lastInterned_ != NoText && lastLength_ == uint32_t(text.size())
        && QByteArrayView(bytes_.data() + lastOffset_, text.size()) == text)
        return lastInterned_;
    const Stored stored = interning_ ? lookUp(text, hash ? *hash : hashOf(text)) : appended(text);
    lastInterned_ = stored.id;
    lastOffset_ = stored.offset;
    lastLength_ = uint32_t(text.size());
    return lastInterned_;
}

TextPool::Stored TextPool::appended(QByteArrayView text)
{
    const uint32_t id = append(text);
    return { id, offsets_[id] };
}

TextPool::Stored TextPool::lookUp(QByteArrayView text, uint32_t hash)
{
    if (++lookups_ == SampleSize && repeats_ < SampleSize / 4
        && bytes_.size() < size_t(size()) * LongText) {
        decltype(slots_)().swap(slots_);
        interning_ = false;
        return appended(text);
    }
    // Three quarters full at most: the hashes in the slots keep probing cheap.
    if ((occupied_ + 1) * 4 > slots_.size() * 3)
        growTable();
    const size_t mask = slots_.size() - 1;
    for (size_t index = hash & mask;; index = (index + 1) & mask) {
        Slot& slot = slots_[index];
        if (!slot.idAfter) {
            const Stored stored = appended(text);
            slot = { hash, stored.id + 1 };
            ++occupied_;
            return stored;
        }
        if (slot.hash != hash)
            continue;
        const uint32_t id = slot.idAfter - 1;
        const uint32_t offset = offsets_[id];
        if (offsets_[id + 1] - offset == uint32_t(text.size())
            && (text.isEmpty()
                || std::memcmp(bytes_.data() + offset, text.data(), size_t(text.size())) == 0)) {
            ++repeats_;
            return { id, offset };
        }
    }
}

void TextPool::prepareFor(uint32_t hash, Prepare what) const
{
    if (!worthPreparing())
        return;
    const size_t mask = slots_.size() - 1;
    if (what == Prepare::Slot) {
        __builtin_prefetch(&slots_[hash & mask]);
        return;
    }
    for (size_t index = hash & mask; slots_[index].idAfter; index = (index + 1) & mask) {
        const Slot& slot = slots_[index];
        if (slot.hash == hash) {
            const uint32_t id = slot.idAfter - 1;
            if (what == Prepare::Offset)
                __builtin_prefetch(&offsets_[id]);
            else
                __builtin_prefetch(bytes_.data() + offsets_[id]);
            return;
        }
    }
}

void TextPool::growTable()
{
    decltype(slots_) larger(slots_.empty() ? 1024 : slots_.size() * 2, Slot {});
    const size_t mask = larger.size() - 1;
    for (const Slot& slot : slots_) {
        if (!slot.idAfter)
            continue;
        size_t index = slot.hash & mask;
        while (larger[index].idAfter)
            index = (index + 1) & mask;
        larger[index] = slot;
    }
    slots_.swap(larger);
}

void TextPool::finishLoading()
{
    if (expected_) {
        giveBackUnused(offsets_);
        giveBackUnused(bytes_);
    }
    expected_ = 0;
    decltype(slots_)().swap(slots_);
    occupied_ = 0;
    interning_ = false;
}

} // namespace rec
