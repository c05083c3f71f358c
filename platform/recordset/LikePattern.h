// A LIKE pattern: '*' and '%' stand for any run of characters (none included) and
// may appear anywhere; every other character, '_' and '?' too, stands for itself.
// One character in square brackets ("[*]", "[%]", "[[]") stands for itself, so a
// caller can search for the wildcards literally. Matching ignores letter case.
#pragma once

#include "LiteralSearcher.h"
#include "ShortRunSearcher.h"
#include "TextPool.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <algorithm>
#include <optional>
#include <vector>

namespace rec {

class LikePattern
{
public:
    explicit LikePattern(const QString& pattern);

    // ascii: the text holds only 7-bit characters (false is always safe).
    // readable: bytes that may be read from text.data() on, when more than the
    // text's own (a text in a pool is followed by others).
    bool matches(QByteArrayView text, bool ascii, qsizetype readable = 0) const
    {
        if (shortRun_ && ascii)
            return shortRun_->foundIn(text, std::max(readable, text.size()));
        return matchesAny(text, ascii);
    }

    // The text of that id in a pool.
    bool matches(const TextPool& pool, uint32_t id) const
    {
        return matches(pool.at(id), pool.isAscii(id), pool.readableFrom(id));
    }

private:
    bool matchesAny(QByteArrayView text, bool ascii) const;
    bool matchesFolded(QByteArrayView text, bool lowerText) const;

    // Folded literal runs between wildcards; with n wildcards there are n + 1 runs,
    // the first anchored at the start and the last at the end (either may be empty).
    std::vector<QByteArray> pieces_;
    // Searchers for the runs between the first and the last, in order; none for
    // empty runs ("**").
    std::vector<LiteralSearcher> middle_;
    qsizetype literalLength_ = 0;
    // For a pattern that is one short run between two wildcards ("*x*"), the
    // quicker search of 7-bit texts.
    std::optional<ShortRunSearcher> shortRun_;
};

} // namespace rec
