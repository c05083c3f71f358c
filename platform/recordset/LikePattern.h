// A LIKE pattern: '*' and '%' stand for any run of characters (none included) and
// may appear anywhere; every other character, '_' and '?' too, stands for itself.
// One character in square brackets ("[*]", "[%]", "[[]") stands for itself, so a
// caller can search for the wildcards literally. Matching ignores letter case.
#pragma once

#include "LiteralSearcher.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <vector>

namespace rec {

class LikePattern
{
public:
    explicit LikePattern(const QString& pattern);

    // ascii: the text holds only 7-bit characters (false is always safe).
    bool matches(QByteArrayView text, bool ascii) const
    {
        if (ascii && contains_)
            return containsInAscii(text);
        return matchesAnyText(text, ascii);
    }

private:
    bool matchesAnyText(QByteArrayView text, bool ascii) const;
    bool matchesFolded(QByteArrayView text, bool lowerText) const;
    // "*literal*" in a 7-bit text. Most texts lack the literal's first character
    // altogether; a pass that looks for it without stopping at the first one
    // rules them out without a branch per character.
    bool containsInAscii(QByteArrayView text) const
    {
        const LiteralSearcher& searcher = middle_.front();
        const qsizetype last = text.size() - searcher.size();
        bool seen = false;
        for (qsizetype i = 0; i <= last; ++i)
            seen |= (text[i] == first_) | (text[i] == firstUpper_);
        if (!seen)
            return false;
        return searcher.size() == 1 || searcher.find(text.data(), 0, text.size(), true) >= 0;
    }

    // Folded literal runs between wildcards; with n wildcards there are n + 1 runs,
    // the first anchored at the start and the last at the end (either may be empty).
    std::vector<QByteArray> pieces_;
    // Searchers for the runs between the first and the last, in order; none for
    // empty runs ("**").
    std::vector<LiteralSearcher> middle_;
    qsizetype literalLength_ = 0;
    // The pattern is one literal run between two wildcards ("*abc*"), whose first
    // byte is first_ (folded) or firstUpper_ in a 7-bit text.
    bool contains_ = false;
    char first_ = 0;
    char firstUpper_ = 0;
};

} // namespace rec
