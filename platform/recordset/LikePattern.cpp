/*
 * Turns a LIKE pattern into case-folded literal runs split at the wildcards, then matches a text
 * by anchoring the first run at its start, the last at its end, and finding each middle run in
 * order between them. Text of 7-bit characters is lowered byte by byte during the comparison; any
 * other text is folded whole once and then compared byte for byte.
 */
#include "LikePattern.h"

#include "TextFold.h"

namespace rec {

LikePattern::LikePattern(const QString& pattern)
{
    QString literal;
    const qsizetype n = pattern.size();
    // "ab*c[*]d%e" gives the runs "ab", "c*d" and "e", with 6 literal bytes.
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('*') || c == QLatin1Char('%')) {
            pieces_.push_back(foldedUtf8(literal.toUtf8()));
            literal.clear();
        } else if (c == QLatin1Char('[') && i + 2 < n && pattern.at(i + 2) == QLatin1Char(']')) {
            literal.append(pattern.at(i + 1));
            i += 2;
        } else {
            literal.append(c);
        }
    }
    // The run after the last wildcard, or the whole pattern when there is none.
    pieces_.push_back(foldedUtf8(literal.toUtf8()));
    for (const QByteArray& piece : pieces_)
        literalLength_ += piece.size();
    for (size_t i = 1; i + 1 < pieces_.size(); ++i) {
        if (!pieces_[i].isEmpty())
            middle_.emplace_back(pieces_[i]);
    }
    // Only "*x*" with a run the short searcher accepts takes the quicker path.
    if (pieces_.size() == 3 && pieces_.front().isEmpty() && pieces_.back().isEmpty()
        && ShortRunSearcher::suits(pieces_[1]))
        shortRun_.emplace(pieces_[1]);
}

bool LikePattern::matchesAny(QByteArrayView text, bool ascii) const
{
    // Folding non-ASCII text once costs a copy, but then every run is compared without lowering.
    if (ascii || isAsciiText(text))
        return matchesFolded(text, true);
    const QByteArray folded = foldedUtf8(text);
    return matchesFolded(folded, false);
}

bool LikePattern::matchesFolded(QByteArrayView text, bool lowerText) const
{
    // A text shorter than all runs together cannot match, which also keeps the head and tail
    // checks from overlapping.
    if (text.size() < literalLength_)
        return false;
    const QByteArray& head = pieces_.front();
    // With no wildcard, the text must equal the pattern exactly.
    if (pieces_.size() == 1)
        return text.size() == head.size() && startsWithFolded(text.data(), head, lowerText);
    const QByteArray& tail = pieces_.back();
    if (!startsWithFolded(text.data(), head, lowerText)
        || !startsWithFolded(text.data() + text.size() - tail.size(), tail, lowerText))
        return false;
    // Taking each middle run at its leftmost place leaves the most room for the
    // rest, so the greedy search is exact when wildcards are the only special
    // characters.
    qsizetype begin = head.size();
    // Middle runs are searched only up to where the tail starts, so none can overlap it.
    const qsizetype end = text.size() - tail.size();
    for (const LiteralSearcher& searcher : middle_) {
        const qsizetype at = searcher.find(text.data(), begin, end, lowerText);
        if (at < 0)
            return false;
        begin = at + searcher.size();
    }
    return true;
}

} // namespace rec
