#include "recordset/LikePattern.h"
#include "recordset/TextFold.h"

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

} // namespace
