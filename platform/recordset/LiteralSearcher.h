// Finds a folded literal in a text in time linear in the text and the literal
// (Knuth-Morris-Pratt over the folded bytes), so a long value searched in long
// cells costs no more than reading them. Between partial matches the text is
// skipped to the next copy of the literal's first byte, as a plain scan would.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <vector>

namespace rec {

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
    QByteArray literal_;
    // border_[i]: length of the longest proper prefix of literal_[0..i] that is
    // also its suffix: where a partial match resumes after a mismatch.
    std::vector<qsizetype> border_;
};

} // namespace rec
