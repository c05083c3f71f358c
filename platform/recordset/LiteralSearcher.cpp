#include "LiteralSearcher.h"

#include "TextFold.h"

namespace rec {

LiteralSearcher::LiteralSearcher(const QByteArray& literal)
    : literal_(literal)
    , border_(size_t(literal.size()), 0)
{
    qsizetype length = 0;
    for (qsizetype i = 1; i < literal_.size(); ++i) {
        while (length > 0 && literal_[i] != literal_[length])
            length = border_[size_t(length - 1)];
        if (literal_[i] == literal_[length])
            ++length;
        border_[size_t(i)] = length;
    }
}

qsizetype LiteralSearcher::find(
    const char* text, qsizetype from, qsizetype end, bool lowerText) const
{
    const char* const literal = literal_.constData();
    const qsizetype n = literal_.size();
    const char first = literal[0];
    // The first byte is tested against both of its cases, which rejects most
    // positions without a table lookup.
    const char firstUpper
        = lowerText && first >= 'a' && first <= 'z' ? char(first - ('a' - 'A')) : first;
    qsizetype matched = 0;
    for (qsizetype i = from; i < end; ++i) {
        if (matched == 0) {
            while (i < end && text[i] != first && text[i] != firstUpper)
                ++i;
            if (end - i < n)
                return -1;
            matched = 1;
        } else {
            const char c
                = lowerText ? char(asciiLower[static_cast<unsigned char>(text[i])]) : text[i];
            while (matched > 0 && literal[matched] != c)
                matched = border_[size_t(matched - 1)];
            if (literal[matched] == c)
                ++matched;
        }
        if (matched == n)
            return i - n + 1;
    }
    return -1;
}

} // namespace rec
