/*
 * Builds the Knuth-Morris-Pratt border table that lets find resume a partial match after a
 * mismatch.
 */
#include "LiteralSearcher.h"

namespace rec {

LiteralSearcher::LiteralSearcher(const QByteArray& literal)
    : literal_(literal)
    , border_(size_t(literal.size()), 0)
{
    qsizetype length = 0;
    // For "abab", border_ becomes 0, 0, 1, 2.
    for (qsizetype i = 1; i < literal_.size(); ++i) {
        while (length > 0 && literal_[i] != literal_[length])
            length = border_[size_t(length - 1)];
        if (literal_[i] == literal_[length])
            ++length;
        border_[size_t(i)] = length;
    }
}

} // namespace rec
