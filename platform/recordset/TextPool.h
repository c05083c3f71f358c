// UTF-8 texts of one column, stored back to back in one arena and addressed by a
// 32-bit id. While loading, equal texts share one id (paths repeat a lot), so a
// row costs four bytes plus its text only the first time the text is seen. A
// column whose texts hardly ever repeat (file names) stops looking early: the
// lookups would cost more time than they save memory.
#pragma once

#include <QByteArrayView>
#include <cstdint>
#include <vector>

namespace rec {

class TextPool
{
public:
    // The arena never starts empty, so every text, the empty one too, has an address.
    TextPool() { bytes_.reserve(64); }

    // Room for about that many texts while loading: the ids and offsets at once,
    // the text bytes once a sample of texts shows their usual length.
    void expect(uint32_t texts);
    // Id of a text equal to this one, adding it when new.
    uint32_t intern(QByteArrayView text);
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
    void growTable();

    std::vector<char> bytes_;
    std::vector<uint32_t> offsets_ { 0 }; // offsets_[id] .. offsets_[id + 1] is text id
    std::vector<uint64_t> nonAscii_; // one bit per id
    std::vector<uint32_t> slots_; // open addressing; 0 is empty, else id + 1
    uint32_t occupied_ = 0;
    bool interning_ = true;
    uint32_t lookups_ = 0;
    uint32_t repeats_ = 0;
    uint32_t expected_ = 0;
};

} // namespace rec
