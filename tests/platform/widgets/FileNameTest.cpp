/*
 * Checks FileName::decode on raw name bytes. Well-formed UTF-8, including a four-byte sequence, is
 * read as UTF-8. Bytes that form no valid sequence each become the Latin-1 character of the same
 * value.
 */
#include "widgets/FileName.h"

#include <gtest/gtest.h>

namespace {

TEST(FileName, ValidUtf8IsReadAsSuchAndOtherBytesAsLatin1)
{
    const struct
    {
        const char* what;
        QByteArray bytes;
        QString text;
    } cases[] = {
        { "plain", "SETUP.EXE", QStringLiteral("SETUP.EXE") },
        { "UTF-8",
            "Gr\xc3\xbc\xc3\x9f"
            "e \xe2\x82\xac",
            QStringLiteral("Gr\u00fc\u00dfe \u20ac") },
        { "beyond the BMP", "\xf0\x9f\x98\x80.txt", QString::fromUtf8("\xf0\x9f\x98\x80.txt") },
        { "a Latin-1 name", "caf\xe9", QStringLiteral("caf\u00e9") },
        { "both in one name", "\xc3\xa9t\xe9", QStringLiteral("\u00e9t\u00e9") },
        { "a sequence cut short", "a\xe2\x82", QStringLiteral("a\u00e2\u0082") },
        { "an overlong slash", "\xc0\xaf", QStringLiteral("\u00c0\u00af") },
        { "an encoded surrogate", "\xed\xa0\x80", QStringLiteral("\u00ed\u00a0\u0080") },
        { "beyond U+10FFFF", "\xf4\x90\x80\x80", QStringLiteral("\u00f4\u0090\u0080\u0080") },
    };
    // Each malformed case expects one character per byte. The mixed case expects fewer characters
    // than bytes, so a valid sequence is still decoded inside a name that also holds a stray byte,
    // rather than the whole name falling back.
    for (const auto& c : cases)
        EXPECT_EQ(wdg::FileName::decode(c.bytes), c.text) << c.what;
}

} // namespace
