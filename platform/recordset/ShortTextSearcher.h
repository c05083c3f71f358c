// Looks for a folded literal in a 7-bit text of up to 16 bytes, as most names
// are, without a loop or a branch over the text's bytes: the text is read into
// one 128-bit word, every place the literal could start is tested at once, and
// only the places where both its first and its last byte fit are compared in
// full (none when those two are the whole literal). A 7-bit byte t stands for the folded byte c
// when (t | caseBit) == c, caseBit being 0x20 for a letter and 0 otherwise.
#pragma once

#include <QByteArrayView>
#include <bit>
#include <cstdint>
#include <cstring>

namespace rec {

class ShortTextSearcher
{
public:
    // The longest text, and literal, searched this way.
    static constexpr qsizetype MaxLength = 16;

    // Whether a folded literal can be searched for this way: 1 to MaxLength bytes.
    static bool suits(QByteArrayView literal);

    explicit ShortTextSearcher(QByteArrayView literal);

    // text: 7-bit, at most MaxLength bytes. readable: how many bytes may be read
    // from text.data() on, the text's own and any after it (a text in a pool is
    // followed by others): with MaxLength of them the text takes one load.
    bool foundIn(QByteArrayView text, qsizetype readable) const;

private:
    __extension__ using Word = unsigned __int128;

    static uint64_t load8(const char* p);
    static uint32_t load4(const char* p);
    // The text's bytes, byte i in bits 8i..8i+7; the bytes past its end are
    // those read after it, or zero.
    static Word load(const char* text, qsizetype size, qsizetype readable);
    // Every byte of the first count, count <= MaxLength.
    static Word firstBytes(qsizetype count);
    // 0x80 in each byte of x that is zero, nothing elsewhere.
    static Word zeroBytes(Word x);
    static Word eachByte(uint8_t byte);

    Word firstCase_;
    Word first_;
    Word lastCase_;
    Word last_;
    Word literalCase_;
    Word literal_;
    Word literalMask_;
    int lastShift_; // bits from the literal's first byte to its last
    qsizetype size_;
};

inline uint64_t ShortTextSearcher::load8(const char* p)
{
    uint64_t word;
    std::memcpy(&word, p, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

inline uint32_t ShortTextSearcher::load4(const char* p)
{
    uint32_t word;
    std::memcpy(&word, p, 4);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap32(word);
    return word;
}

inline ShortTextSearcher::Word ShortTextSearcher::firstBytes(qsizetype count)
{
    return count < MaxLength ? (Word(1) << (8 * count)) - 1 : ~Word(0);
}

inline ShortTextSearcher::Word ShortTextSearcher::load(
    const char* text, qsizetype size, qsizetype readable)
{
    if (readable >= MaxLength)
        return (Word(load8(text + 8)) << 64) | load8(text);
    // Near the end of what may be read: two loads overlapping in the middle cover the text; the
    // bytes they share are the same, so joining them with OR is exact.
    if (size >= 8)
        return Word(load8(text)) | (Word(load8(text + size - 8)) << (8 * (size - 8)));
    if (size >= 4)
        return Word(uint64_t(load4(text)) | (uint64_t(load4(text + size - 4)) << (8 * (size - 4))));
    if (size > 0) {
        const auto byteAt = [text](qsizetype i) {
            return uint64_t(static_cast<unsigned char>(text[i])) << (8 * i);
        };
        return Word(byteAt(0) | byteAt(size / 2) | byteAt(size - 1));
    }
    return 0;
}

inline ShortTextSearcher::Word ShortTextSearcher::zeroBytes(Word x)
{
    // Adding 0x7f to the low seven bits sets a byte's top bit unless they are all
    // zero, and never carries into the next byte.
    const Word low7 = eachByte(0x7f);
    return ~(((x & low7) + low7) | x | low7);
}

inline ShortTextSearcher::Word ShortTextSearcher::eachByte(uint8_t byte)
{
    const uint64_t half = 0x0101010101010101ull * byte;
    return (Word(half) << 64) | half;
}

inline bool ShortTextSearcher::foundIn(QByteArrayView text, qsizetype readable) const
{
    const qsizetype size = text.size();
    if (size < size_)
        return false;
    const Word word = load(text.data(), size, readable);
    // Only places where the whole literal lies inside the text, so the bytes
    // read past its end never count.
    Word starts = zeroBytes((word | firstCase_) ^ first_)
        & (zeroBytes((word | lastCase_) ^ last_) >> lastShift_) & firstBytes(size - size_ + 1);
    if (size_ <= 2)
        return starts != 0;
    while (starts) {
        const uint64_t low = uint64_t(starts);
        const int bit = low ? std::countr_zero(low) : 64 + std::countr_zero(uint64_t(starts >> 64));
        const int at = bit - 7;
        if ((((word >> at) | literalCase_) & literalMask_) == literal_)
            return true;
        starts &= starts - 1;
    }
    return false;
}

} // namespace rec
