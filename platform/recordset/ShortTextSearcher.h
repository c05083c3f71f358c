// Looks for a folded literal in a 7-bit text of up to 16 bytes, as most names
// are, without a loop or a branch over the text's bytes: the text is read into
// one 16-byte vector, every byte is compared with the literal's first and last
// at once, and only the places where both fit are compared in full (none when
// those two are the whole literal). A 7-bit byte t stands for the folded byte c
// when (t | caseBit) == c, caseBit being 0x20 for a letter and 0 otherwise.
#pragma once

#include "LiteralSearcher.h"

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rec {

class ShortTextSearcher
{
public:
    // The longest text, and literal, searched this way.
    static constexpr qsizetype MaxLength = 16;

    // Whether a folded literal can be searched for this way: 1 to MaxLength bytes.
    static bool suits(QByteArrayView literal);

    explicit ShortTextSearcher(const QByteArray& literal);

    // text: 7-bit, at most MaxLength bytes. readable: how many bytes may be read
    // from text.data() on, the text's own and any after it (a text in a pool is
    // followed by others): with MaxLength of them the text takes one load.
    bool foundIn(QByteArrayView text, qsizetype readable) const;

private:
    // Byte i of a text in lane i.
    using Bytes = uint8_t __attribute__((vector_size(MaxLength)));

    // The text's bytes; the bytes past its end are those read after it, or zero.
    static Bytes load(const char* text, qsizetype size, qsizetype readable);
    // Bit i set where lane i is all ones, as a comparison leaves it.
    static uint32_t lanesSet(Bytes lanes);

    QByteArray literal_;
    Bytes firstCase_;
    Bytes first_;
    Bytes lastCase_;
    Bytes last_;
};

inline ShortTextSearcher::Bytes ShortTextSearcher::load(
    const char* text, qsizetype size, qsizetype readable)
{
    if (readable >= MaxLength) {
        Bytes bytes;
        std::memcpy(&bytes, text, sizeof bytes);
        return bytes;
    }
    Bytes bytes {};
    std::memcpy(&bytes, text, size_t(size));
    return bytes;
}

inline uint32_t ShortTextSearcher::lanesSet(Bytes lanes)
{
#if defined(__SSE2__)
    return uint32_t(_mm_movemask_epi8(__m128i(lanes)));
#else
    uint32_t set = 0;
    for (int i = 0; i < MaxLength; ++i)
        set |= uint32_t(lanes[i] & 1) << i;
    return set;
#endif
}

inline bool ShortTextSearcher::foundIn(QByteArrayView text, qsizetype readable) const
{
    const qsizetype size = text.size();
    const qsizetype length = literal_.size();
    const Bytes bytes = load(text.data(), size, readable);
    // Only places where the whole literal lies inside the text, so the bytes
    // read past its end never count; none in a text shorter than the literal,
    // which is not a branch of its own (shorter texts come and go at random).
    const qsizetype places = std::max(size - length + 1, qsizetype(0));
    uint32_t starts = lanesSet(Bytes((bytes | firstCase_) == first_))
        & (lanesSet(Bytes((bytes | lastCase_) == last_)) >> (length - 1))
        & ((uint32_t(1) << places) - 1);
    if (length <= 2)
        return starts != 0;
    for (; starts; starts &= starts - 1) {
        if (startsWithFolded(text.data() + std::countr_zero(starts), literal_, true))
            return true;
    }
    return false;
}

} // namespace rec
