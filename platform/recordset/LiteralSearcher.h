// Finds a folded literal in a text in time linear in the text: a long literal
// by Knuth-Morris-Pratt over the folded bytes, so a long value searched in long
// cells costs no more than reading them; a short one (up to 16 bytes) by
// comparing at each place its first byte occurs, which is quicker for the
// values people type and still bounded by 16 steps per byte of text.
#pragma once

#include "TextFold.h"

#include <QByteArray>
#include <QByteArrayView>
#include <cstring>
#include <vector>

namespace rec {

// Whether text starts with the folded needle; the text side is lowered byte by
// byte when lowerText is set (7-bit text), else compared as it is.
inline bool startsWithFolded(const char* text, QByteArrayView needle, bool lowerText)
{
    const qsizetype n = needle.size();
    if (n == 0)
        return true;
    if (!lowerText)
        return std::memcmp(text, needle.data(), size_t(n)) == 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (asciiLower[static_cast<unsigned char>(text[i])]
            != static_cast<unsigned char>(needle[i]))
            return false;
    }
    return true;
}

class LiteralSearcher
{
public:
    // literal: already case-folded, not empty.
    explicit LiteralSearcher(const QByteArray& literal);

    // First offset in [from, end) where the literal starts and ends by end, or
    // -1. lowerText: the text is 7-bit and is lowered byte by byte on the way;
    // otherwise it is folded already and compared as it is.
    qsizetype find(const char* text, qsizetype from, qsizetype end, bool lowerText) const;
    qsizetype size() const { return literal_.size(); }

private:
    // Literals up to this length are compared afresh at each candidate place.
    static constexpr qsizetype ShortLiteral = 16;

    QByteArray literal_;
    // border_[i]: length of the longest proper prefix of literal_[0..i] that is
    // also its suffix: where a partial match resumes after a mismatch.
    std::vector<qsizetype> border_;
};

// Inline: it runs once per row and column a filter or find tests.
inline qsizetype LiteralSearcher::find(
    const char* text, qsizetype from, qsizetype end, bool lowerText) const
{
    const char* const literal = literal_.constData();
    const qsizetype n = literal_.size();
    const char first = literal[0];
    // The first byte is tested against both of its cases, which rejects most
    // positions without a table lookup.
    const char firstUpper
        = lowerText && first >= 'a' && first <= 'z' ? char(first - ('a' - 'A')) : first;
    // A match that starts after last would not end by end.
    const qsizetype last = end - n;
    if (n <= ShortLiteral) {
        // Comparing afresh at each candidate costs at most ShortLiteral steps per
        // byte of text, and is the quickest way for the short values people type.
        const QByteArrayView rest = QByteArrayView(literal_).sliced(1);
        for (qsizetype i = from; i <= last; ++i) {
            const char c = text[i];
            if ((c == first || c == firstUpper) && startsWithFolded(text + i + 1, rest, lowerText))
                return i;
        }
        return -1;
    }
    qsizetype matched = 0;
    for (qsizetype i = from; i < end; ++i) {
        if (matched == 0) {
            while (i <= last && text[i] != first && text[i] != firstUpper)
                ++i;
            if (i > last)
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
