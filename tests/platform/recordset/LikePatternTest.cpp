#include "recordset/LikePattern.h"
#include "recordset/TextFold.h"
#include "recordset/TextPool.h"

#include <gtest/gtest.h>

using namespace rec;

namespace {

// A 7-bit text may take a quicker path than the same text not known to be 7-bit;
// both must give the answer, for every shape of pattern.
TEST(LikePatternTest, SevenBitTextsMatchAsAnyOtherText)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        bool expected;
    };
    const QList<Case> cases {
        { "*x*", "xyz", true },
        { "*x*", "ABX", true },
        { "*x*", "abc", false },
        { "*x*", "", false },
        { "*X*", "box", true },
        { "*1*", "a1", true },
        { "*1*", "A!", false },
        { "*@*", "a`b", false }, // '`' and '@' are a case apart only in position
        { "*[*]*", "a*b", true },
        { "*[*]*", "ab", false },
        { "*_*", "a_b", true },
        { "*_*", "ab", false },
        { "*?*", "ab", false },
        { "*ab*", "xxAB", true },
        { "*ab*", "a b", false },
        { "*ab*", "ba", false },
        { "*ab*", "a", false },
        { "*aab*", "aaab", true },
        { "*abcdefghijklmnopq*", "xxABCDEFGHIJKLMNOPQ", true },
        { "*abcdefghijklmnopq*", "abcdefghijklmnop", false },
        { "*é*", "cafe", false },
        { "*é*", "CAFÉ", true },
        { "*\u212A*", "kilo", true }, // the Kelvin sign folds to a plain k
        { "*k*", "\u212Aelvin", true },
        { "ab*", "ABC", true },
        { "*ab", "cab", true },
        { "a*b*c", "aXbYc", true },
        { "a*b*c", "aXcYb", false },
        { "ab", "AB", true },
        { "**", "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern) + " / " + c.text);
        const LikePattern pattern(QString::fromUtf8(c.pattern));
        const QByteArray text(c.text);
        EXPECT_EQ(pattern.matches(text, isAsciiText(text)), c.expected);
        EXPECT_EQ(pattern.matches(text, false), c.expected);
    }
}

// One short run between two wildcards is looked for in a 7-bit text sixteen
// bytes at a time. It must give the general search's answer for every place of
// the run in texts shorter than one block, of one, and of several, in either
// case, and must never see the bytes of a text stored after this one, whether
// it may read them (a text in a pool) or not.
TEST(LikePatternTest, ShortRunsMatchAsTheGeneralSearchInTextsOfAnyLength)
{
    const QList<QByteArray> runs { "x", "@", "ab", "z`", "a{b", "qxjzvkwq", "abcdefghijklmnop" };
    // Bytes a case apart from letters only in position, next to real letters.
    const QByteArray filler = "@`[{Zz_^~ 09Aa";
    for (const QByteArray& run : runs) {
        const LikePattern pattern(QLatin1String("*" + run + "*"));
        for (qsizetype size = 0; size <= 40; ++size) {
            QList<QByteArray> texts;
            QByteArray plain(size, Qt::Uninitialized);
            for (qsizetype i = 0; i < size; ++i)
                plain[i] = filler[i % filler.size()];
            texts.append(plain);
            for (qsizetype at = 0; at + run.size() <= size; ++at) {
                texts.append(QByteArray(plain).replace(at, run.size(), run));
                texts.append(QByteArray(plain).replace(at, run.size(), run.toUpper()));
                // All but the last byte of the run, cut off by the text's end.
                if (at + run.size() == size && run.size() > 1)
                    texts.append(QByteArray(plain).replace(at, run.size(), run.chopped(1) + "."));
            }
            for (const QByteArray& text : texts) {
                SCOPED_TRACE(run.toStdString() + " in '" + text.toStdString() + "'");
                const bool expected = pattern.matches(text, false);
                ASSERT_EQ(expected, text.toLower().contains(run.toLower()));
                // The run itself follows the text, as another text in the pool would.
                const QByteArray stored = text + run + run;
                const QByteArrayView own = QByteArrayView(stored).first(text.size());
                EXPECT_EQ(pattern.matches(own, true, stored.size()), expected);
                EXPECT_EQ(pattern.matches(own, true), expected);
            }
        }
    }
}

// Texts in a pool lie back to back, and a short one is read together with the
// bytes after it: the run found in the next text, or read past the last one,
// must not count.
TEST(LikePatternTest, TextsOfAPoolMatchOnTheirOwnBytes)
{
    TextPool pool;
    const QList<QByteArray> texts { "ab", "x", "a", "bX", "", "xa" };
    for (const QByteArray& text : texts)
        pool.append(text);
    const QList<std::pair<const char*, QList<bool>>> cases {
        { "*x*", { false, true, false, true, false, true } },
        { "*ab*", { true, false, false, false, false, false } },
        { "*xa*", { false, false, false, false, false, true } },
    };
    for (const auto& [pattern, expected] : cases) {
        const LikePattern like(QString::fromLatin1(pattern));
        for (uint32_t id = 0; id < pool.size(); ++id) {
            SCOPED_TRACE(std::string(pattern) + " in '" + texts[id].toStdString() + "'");
            EXPECT_EQ(like.matches(pool, id), expected[id]);
        }
    }
}

} // namespace
