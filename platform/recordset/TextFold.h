// Comparing UTF-8 texts without regard to letter case. Pure 7-bit texts take a
// byte-table path; anything else is case-folded through Unicode first. Both give
// the same order: code points of the case-folded text.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>

namespace rec {

inline constexpr std::array<uint8_t, 256> asciiLower = [] {
    std::array<uint8_t, 256> table {};
    for (int i = 0; i < 256; ++i)
        table[size_t(i)] = uint8_t(i >= 'A' && i <= 'Z' ? i + ('a' - 'A') : i);
    return table;
}();

inline bool isAsciiText(QByteArrayView text)
{
    for (char c : text) {
        if (static_cast<unsigned char>(c) & 0x80)
            return false;
    }
    return true;
}

// The case-folded UTF-8 form of a text (lower-cased bytes for 7-bit text).
QByteArray foldedUtf8(QByteArrayView text);

// <0, 0, >0 comparing two texts without regard to case. ascii flags say a side
// holds only 7-bit characters (a hint; false is always safe).
int compareFolded(QByteArrayView a, bool aAscii, QByteArrayView b, bool bAscii);

// Byte-wise comparison of a text lowered on the fly against an already folded one.
int compareLoweredTo(QByteArrayView text, QByteArrayView folded);

} // namespace rec
