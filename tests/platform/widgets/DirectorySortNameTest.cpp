#include "widgets/DirectorySortName.h"
#include "widgets/FileName.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

// The lists' order stated plainly: the decoded names case-folded, then the bytes.
bool plainlyBefore(const QByteArray& a, const QByteArray& b)
{
    const int byFolded
        = wdg::FileName::decode(a).toCaseFolded().compare(wdg::FileName::decode(b).toCaseFolded());
    if (byFolded != 0)
        return byFolded < 0;
    return a < b;
}

// Every pair of names is ordered as the plain rule orders it, ASCII or not.
TEST(DirectorySortName, OrdersEveryPairLikeTheFoldedTextThenTheBytes)
{
    const QList<QByteArray> names = {
        "readme", "README", "ReadMe", "readme.txt", "read", // case only, and prefixes
        "file1", "file10", "file2", "9lives", // digits are characters
        "a_b", "a-b", "a.b", "a b", "A[", "a{", "_x", "X", "@", "`", "~", // around the letters
        "\xc3\xa4rger", "\xc3\x84rger", "zebra", "Eclair",
        "\xc3\xa9"
        "clair", // UTF-8 letters
        "\xe2\x84\xaa", "k", "K", // the Kelvin sign folds to an ASCII letter
        "\xc5\xbf", "s", "S", // so does the long s
        "stra\xc3\x9f"
        "e",
        "STRASSE", "strasse", // sharp s
        "caf\xe9", "caf\xc3\xa9", "CAF\xc3\x89", // Latin-1 and UTF-8 spellings of one name
        "\xff", "\xc0\xaf", "a\xe2\x82", // bytes that are not UTF-8
        "\xf0\x9f\x98\x80.txt", "\xef\xbf\xbd.txt", // beyond the BMP against the last BMP unit
    };
    for (const QByteArray& a : names) {
        for (const QByteArray& b : names) {
            const wdg::DirectorySortName left(a, wdg::FileName::decode(a));
            const wdg::DirectorySortName right(b, wdg::FileName::decode(b));
            EXPECT_EQ(left < right, plainlyBefore(a, b))
                << a.toHex(' ').toStdString() << " < " << b.toHex(' ').toStdString();
        }
    }
}

} // namespace
