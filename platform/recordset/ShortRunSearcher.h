// Looks for a folded literal of up to 16 bytes (a run a user typed) in a 7-bit
// text, 16 bytes at a time, and in a short text (most names) without a loop or
// a branch over its bytes: the bytes are read into one 16-byte vector, every
// byte is compared with the literal's first and last at once, and only the
// places where both fit are compared in full (none when those two are the whole
// literal). A 7-bit byte t stands for the folded byte c when (t | caseBit) == c,
// caseBit being 0x20 for a letter and 0 otherwise.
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

class ShortRunSearcher
{
public:
    // The longest literal searched this way, and the bytes of text taken at once.
    static constexpr qsizetype MaxLength = 16;

    // Whether a folded literal can be searched for this way: 1 to MaxLength bytes.
    static bool suits(QByteArrayView literal);

    explicit ShortRunSearcher(const QByteArray& literal);

    // text: 7-bit. readable: how many bytes may be read from text.data() on, at
    // least the text's own and any after it (a text in a pool is followed by
    // others): a block of text with MaxLength of them takes one load.
    bool foundIn(QByteArrayView text, qsizetype readable) const;

private:
    // Byte i of a text in lane i.
    using Bytes = uint8_t __attribute__((vector_size(MaxLength)));

    // The text's bytes; the bytes past its end are those read after it, or zero.
    static Bytes load(const char* text, qsizetype size, qsizetype readable);
    // Bit i set where lane i is all ones, as a comparison leaves it.
    static uint32_t lanesSet(Bytes lanes);
    // Bit i set where the literal may start at block[i], among the first places.
    uint32_t startsIn(
        const char* block, qsizetype size, qsizetype readable, qsizetype places) const;
    // Whether the literal starts at any of those places.
    bool holdsAt(const char* block, uint32_t starts) const;

    QByteArray literal_;
    Bytes firstCase_;
    Bytes first_;
    Bytes lastCase_;
    Bytes last_;
};

inline ShortRunSearcher::Bytes ShortRunSearcher::load(
    const char* text, qsizetype size, qsizetype readable)
{
    if (readable >= MaxLength) {
        Bytes bytes;
        std::memcpy(&bytes, text, sizeof bytes);
        return bytes;
    }
    Bytes bytes {};
    std::memcpy(&bytes, text, size_t(std::min(size, MaxLength)));
    return bytes;
}

inline uint32_t ShortRunSearcher::lanesSet(Bytes lanes)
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

inline uint32_t ShortRunSearcher::startsIn(
    const char* block, qsizetype size, qsizetype readable, qsizetype places) const
{
    const Bytes bytes = load(block, size, readable);
    return lanesSet(Bytes((bytes | firstCase_) == first_))
        & (lanesSet(Bytes((bytes | lastCase_) == last_)) >> (literal_.size() - 1))
        & ((uint32_t(1) << places) - 1);
}

inline bool ShortRunSearcher::holdsAt(const char* block, uint32_t starts) const
{
    if (literal_.size() <= 2)
        return starts != 0;
    for (; starts; starts &= starts - 1) {
        if (startsWithFolded(block + std::countr_zero(starts), literal_, true))
            return true;
    }
    return false;
}

inline bool ShortRunSearcher::foundIn(QByteArrayView text, qsizetype readable) const
{
    const qsizetype size = text.size();
    // A block of MaxLength bytes holds every place whose literal ends inside it;
    // the next block starts at the first place this one could not hold.
    const qsizetype stride = MaxLength - literal_.size() + 1;
    // Only places where the whole literal lies inside the text, so the bytes
    // read past its end never count. A text shorter than the literal has none,
    // which takes no branch of its own: short texts come and go at random.
    const qsizetype places = std::max(size - literal_.size() + 1, qsizetype(0));
    for (qsizetype begin = 0;; begin += stride) {
        const char* const block = text.data() + begin;
        if (places - begin <= stride)
            return holdsAt(block, startsIn(block, size - begin, readable - begin, places - begin));
        if (holdsAt(block, startsIn(block, size - begin, readable - begin, stride)))
            return true;
    }
}

} // namespace rec
