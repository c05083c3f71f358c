/*
 * Checks, as exact strings, the find criterion, filter and sort texts that LibraryExpressions
 * builds from a column name and a typed value. The inputs hold quotes, wildcards and brackets.
 */
#include "browser/LibraryExpressions.h"

#include <gtest/gtest.h>

namespace {

// One column and typed value, with the two texts expected from them: a containment LIKE pattern
// for find and an equality for filter.
struct ExpressionCase
{
    const char* column;
    const char* value;
    const char* find;
    const char* filter;
};

// The exact texts matter: the record layer parses them, and a stray quote or
// wildcard would change what is searched.
const ExpressionCase cases[] = {
    { "software name", "abc", "[software name] LIKE '*abc*'", "[software name]='abc'" },
    { "Path", "it's", "[Path] LIKE '*it''s*'", "[Path]='it''s'" },
    { "Path", "''", "[Path] LIKE '*''''*'", "[Path]=''''''" },
    { "Path", "a*b%c", "[Path] LIKE '*a[*]b[%]c*'", "[Path]='a*b%c'" },
    { "Path", "my_app", "[Path] LIKE '*my[_]app*'", "[Path]='my_app'" },
    { "Path", "[x]", "[Path] LIKE '*[[]x]*'", "[Path]='[x]'" },
    { "odd]name", "v", "[odd]]name] LIKE '*v*'", "[odd]]name]='v'" },
    { "Path", "#1/1/2000#", "[Path] LIKE '*#1/1/2000#*'", "[Path]='#1/1/2000#'" },
};

TEST(LibraryExpressionsTest, FindAndFilterTexts)
{
    // Quotes are doubled in both texts. In the find text each typed *, % and _ is wrapped in
    // brackets, and [ becomes [[], so it matches only itself. The filter text keeps these
    // characters as typed.
    for (const ExpressionCase& c : cases) {
        const QString column = QString::fromUtf8(c.column);
        const QString value = QString::fromUtf8(c.value);
        EXPECT_EQ(LibraryExpressions::findCriterion(column, value), QString::fromUtf8(c.find))
            << c.value;
        EXPECT_EQ(LibraryExpressions::filter(column, value), QString::fromUtf8(c.filter))
            << c.value;
    }
}

TEST(LibraryExpressionsTest, SortText)
{
    EXPECT_EQ(LibraryExpressions::sort(QStringLiteral("software name")),
        QStringLiteral("[software name]"));
    // Each ] in a column name is doubled inside the enclosing brackets, so a]]b becomes [a]]]]b].
    EXPECT_EQ(LibraryExpressions::sort(QStringLiteral("a]]b")), QStringLiteral("[a]]]]b]"));
}

} // namespace
