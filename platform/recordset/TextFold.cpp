/*
 * Compares UTF-8 texts without regard to case. Texts of 7-bit characters are lowered byte by byte
 * through asciiLower, and others are folded through QString back into UTF-8. Either way the bytes
 * compare unsigned, with a shorter common prefix first.
 */
#include "TextFold.h"

#include <QString>
#include <algorithm>
#include <cstring>

namespace rec {

QByteArray foldedUtf8(QByteArrayView text)
{
    // For 7-bit text, lowering A to Z is all that case folding changes.
    if (isAsciiText(text)) {
        QByteArray lowered(text.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < text.size(); ++i)
            lowered[i] = char(asciiLower[static_cast<unsigned char>(text[i])]);
        return lowered;
    }
    return QString::fromUtf8(text).toCaseFolded().toUtf8();
}

int compareLoweredTo(QByteArrayView text, QByteArrayView folded)
{
    const qsizetype n = std::min(text.size(), folded.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Only text is lowered; folded must already be in foldedUtf8 form, and a byte above 127 in
        // text compares as it stands.
        const uint8_t a = asciiLower[static_cast<unsigned char>(text[i])];
        const uint8_t b = static_cast<unsigned char>(folded[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    return text.size() < folded.size() ? -1 : (text.size() > folded.size() ? 1 : 0);
}

int compareFolded(QByteArrayView a, bool aAscii, QByteArrayView b, bool bAscii)
{
    if ((aAscii || isAsciiText(a)) && (bAscii || isAsciiText(b))) {
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const uint8_t x = asciiLower[static_cast<unsigned char>(a[i])];
            const uint8_t y = asciiLower[static_cast<unsigned char>(b[i])];
            if (x != y)
                return x < y ? -1 : 1;
        }
        return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
    }
    // Folding may change a text's byte length, so the two sides are folded before their lengths
    // matter.
    const QByteArray x = foldedUtf8(a);
    const QByteArray y = foldedUtf8(b);
    const int c = std::memcmp(x.constData(), y.constData(), size_t(std::min(x.size(), y.size())));
    if (c)
        return c < 0 ? -1 : 1;
    // Equal common bytes put the shorter text first: "ab" before "abc".
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

} // namespace rec
