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

uint64_t hashOf(QByteArrayView text)
{
    // FNV-1a over 8-byte words: quick for short file names and paths.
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
    hash ^= hash >> 32;
    return hash;
}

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

void TextPool::expect(uint32_t texts)
{
    expected_ = texts;
    reserveToLoad(offsets_, size_t(texts) + 1);
    nonAscii_.reserve(withRoomToGrow(size_t(texts) / 64 + 1));
}

uint32_t TextPool::append(QByteArrayView text)
{
    if (size() == SampleSize && expected_ > SampleSize) {
        // The rest is reckoned from the sample, an eighth more for texts running longer.
        const size_t perText = bytes_.size() / SampleSize + 1;
        bytes_.reserve(bytes_.size() + size_t(expected_ - SampleSize) * perText * 9 / 8);
        prefaultCapacity(bytes_);
    }
    const size_t end = bytes_.size() + size_t(text.size());
    if (end > std::numeric_limits<uint32_t>::max()
        || offsets_.size() >= std::numeric_limits<uint32_t>::max())
        throw Error(
            Error::ProviderError, QStringLiteral("Too much text in one column to hold in memory."));
    const uint32_t id = uint32_t(offsets_.size() - 1);
    bytes_.insert(bytes_.end(), text.begin(), text.end());
    offsets_.push_back(uint32_t(end));
    if ((id & 63) == 0)
        nonAscii_.push_back(0);
    if (hasHighBit(text))
        nonAscii_[id >> 6] |= uint64_t(1) << (id & 63);
    return id;
}

uint32_t TextPool::intern(QByteArrayView text)
{
    if (!interning_)
        return append(text);
    if (++lookups_ == SampleSize && repeats_ < SampleSize / 4) {
        std::vector<uint32_t>().swap(slots_);
        interning_ = false;
        return append(text);
    }
    if ((occupied_ + 1) * 2 > slots_.size())
        growTable();
    const size_t mask = slots_.size() - 1;
    size_t slot = size_t(hashOf(text)) & mask;
    while (slots_[slot]) {
        const uint32_t id = slots_[slot] - 1;
        const QByteArrayView existing = at(id);
        if (existing.size() == text.size()
            && (text.isEmpty()
                || std::memcmp(existing.data(), text.data(), size_t(text.size())) == 0)) {
            ++repeats_;
            return id;
        }
        slot = (slot + 1) & mask;
    }
    const uint32_t id = append(text);
    slots_[slot] = id + 1;
    ++occupied_;
    return id;
}

void TextPool::growTable()
{
    std::vector<uint32_t> larger(slots_.empty() ? 1024 : slots_.size() * 2, 0);
    const size_t mask = larger.size() - 1;
    for (uint32_t entry : slots_) {
        if (!entry)
            continue;
        size_t slot = size_t(hashOf(at(entry - 1))) & mask;
        while (larger[slot])
            slot = (slot + 1) & mask;
        larger[slot] = entry;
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
    std::vector<uint32_t>().swap(slots_);
    occupied_ = 0;
    interning_ = false;
}

} // namespace rec
