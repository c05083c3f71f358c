// UTF-8 texts of one column, stored back to back in one arena and addressed by a
// 32-bit id. While loading, equal texts share one id (paths repeat a lot), so a
// row costs four bytes plus its text only the first time the text is seen. A text
// equal to the one just interned always shares its id (the files of one folder
// come one after another); a column of short texts that hardly ever repeat (file
// names) stops looking further early: the lookups would cost more time than they
// save memory.
#pragma once

#include "MappedAllocator.h"
#include "ReservedPages.h"

#include <QByteArrayView>
#include <cstdint>
#include <optional>
#include <vector>

namespace rec {

class TextPool
{
public:
    // The arena never starts empty, so every text, the empty one too, has an address.
    TextPool() { bytes_.reserve(64); }

    // Room for about that many texts while loading: the offsets at once, the text
    // bytes once a sample of texts shows their usual length. Both are faulted in
    // only as far as texts are stored, since shared texts may leave most unused.
    void expect(uint32_t texts);
    // Id of a text equal to this one, adding it when new. The text's hashOf may be
    // given when known already.
    uint32_t intern(QByteArrayView text, std::optional<uint32_t> hash = std::nullopt);
    static uint32_t hashOf(QByteArrayView text);
    // True while a text about to be interned is worth announcing: the lookup table
    // is too large to stay in the cache.
    bool worthPreparing() const { return interning_ && slots_.size() >= CachedSlots; }
    // A hint that a text of that hash is about to be interned: the part of the
    // lookup table it will look at is fetched meanwhile (Slot); once that is done,
    // where an equal text's bytes lie (Offset); once that is done, those bytes (Text).
    enum class Prepare { Slot, Offset, Text };
    void prepareFor(uint32_t hash, Prepare what) const;
    // Adds the text without looking for an equal one (texts set by edits).
    uint32_t append(QByteArrayView text);
    QByteArrayView at(uint32_t id) const
    {
        return QByteArrayView(bytes_.data() + offsets_[id], offsets_[id + 1] - offsets_[id]);
    }
    // Bytes that may be read from where text id starts: its own and those of the
    // texts stored after it.
    qsizetype readableFrom(uint32_t id) const { return qsizetype(bytes_.size() - offsets_[id]); }
    // True when the text holds only 7-bit characters, so byte-wise case folding is exact.
    bool isAscii(uint32_t id) const { return !((nonAscii_[id >> 6] >> (id & 63)) & 1); }
    uint32_t size() const { return uint32_t(offsets_.size() - 1); }
    // Loading is over: the lookup table is dropped, later texts are appended as they come.
    void finishLoading();

private:
    // A text of the lookup table: its hash, which tells texts apart without
    // reading their bytes, and its id. Empty while idAfter is 0. Eight bytes, as
    // the table of a column of varied paths is the largest thing held while loading.
    struct alignas(8) Slot
    {
        uint32_t hash;
        uint32_t idAfter; // id + 1
    };

    // A text's id and where its bytes start.
    struct Stored
    {
        uint32_t id;
        uint32_t offset;
    };

    // A table this small (a megabyte) stays in the cache by itself.
    static constexpr size_t CachedSlots = 131072;

    void growTable();
    Stored appended(QByteArrayView text);
    Stored lookUp(QByteArrayView text, uint32_t hash);
    static constexpr uint32_t NoText = ~uint32_t(0);

    std::vector<char> bytes_;
    std::vector<uint32_t> offsets_ { 0 }; // offsets_[id] .. offsets_[id + 1] is text id
    std::vector<uint64_t> nonAscii_; // one bit per id
    // Open addressing; mapped on its own, so that no freed table stays behind
    // in the heap.
    std::vector<Slot, MappedAllocator<Slot>> slots_;
    uint32_t occupied_ = 0;
    bool interning_ = true;
    uint32_t lookups_ = 0;
    uint32_t repeats_ = 0;
    uint32_t expected_ = 0;
    uint32_t lastInterned_ = NoText;
    uint32_t lastOffset_ = 0; // where its text lies, kept to spare reading its offsets
    uint32_t lastLength_ = 0;
    FaultAhead bytesFaulted_;
    FaultAhead offsetsFaulted_;
};

} // namespace rec
