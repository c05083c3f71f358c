// The UTF-8 form written into a kept buffer must be byte for byte what
// QString::toUtf8 gives, broken surrogates included, however the texts before
// it left the buffer.
#include "recordset/Utf8Buffer.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

struct Utf8Case
{
    const char* name;
    QString text;
};

// Lets gtest print a case by its name rather than by the struct's bytes.
void PrintTo(const Utf8Case& c, std::ostream* out)
{
    *out << c.name;
}

class Utf8BufferEncode : public ::testing::TestWithParam<Utf8Case>
{
};

TEST_P(Utf8BufferEncode, GivesTheBytesOfToUtf8AfterAnyText)
{
    const QString& text = GetParam().text;
    rec::Utf8Buffer buffer;
    // One buffer encodes each earlier text first: nothing, 300 ASCII characters, two two-byte
    // characters, and the text itself. Its output must therefore not depend on bytes or capacity
    // left behind.
    for (const QString& before :
        { QString(), QString(300, u'x'), QStringLiteral("\u00e9\u00e9"), text }) {
        buffer.encode(before);
        // QString::toUtf8 is the reference for every case, broken surrogates included.
        EXPECT_EQ(buffer.encode(text).toByteArray(), text.toUtf8()) << "after " << before.size();
    }
}

// A high surrogate with no low one after it, as the last code unit.
const char16_t loneHigh[] = { u'a', 0xD83D };
// A low surrogate with no high one before it, between two letters.
const char16_t loneLowInside[] = { u'a', 0xDCBE, u'b' };

INSTANTIATE_TEST_SUITE_P(Texts, Utf8BufferEncode,
    ::testing::Values(Utf8Case { "Empty", QString() }, Utf8Case { "Ascii", "G:\\TOOLS\\setup" },
        Utf8Case { "Accents", QString::fromUtf8("\xc3\x84rger caf\xc3\xa9") },
        Utf8Case { "BeyondTheBmp", QString::fromUtf8("disk \xf0\x9f\x92\xbe") },
        Utf8Case {
            "LoneHighSurrogateAtTheEnd", QString(reinterpret_cast<const QChar*>(loneHigh), 2) },
        Utf8Case {
            "LoneLowSurrogateInside", QString(reinterpret_cast<const QChar*>(loneLowInside), 3) },
        Utf8Case { "Long", QString(5000, QChar(0x4e2d)) }),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return std::string(info.param.name); });

} // namespace
