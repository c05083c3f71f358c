/*
 * Checks a property bag with case-insensitive keys and the variant value type it stores. A write
 * stores a value only when it differs from the given default, and equality is judged across kinds.
 * Keys match in any case and are kept in lower case. Removing an entry leaves the others findable
 * and in order. Conversions either give a value or raise a numbered HostError. Two parameterised
 * suites push tables of cases through one test body each, and convert maps an Asked tag to the
 * matching accessor so a single table covers every target kind.
 */
#include "host/PropertyBag.h"
#include "host/HostError.h"

#include <QPainter>
#include <gtest/gtest.h>

using host::HostError;
using host::PropertyBag;
using host::PropertyValue;

namespace {

// Fills a 4 by 4 pixmap with one colour, so two calls with the same colour give equal pixels and
// calls with different colours do not.
QPixmap squarePicture(QColor color)
{
    QPixmap picture(4, 4);
    picture.fill(color);
    return picture;
}

// Builds a font from family, fractional point size and weight, so two font cases can differ in
// exactly one attribute.
QFont fontOf(const QString& family, double points, bool bold)
{
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// One row of the write-against-default table: value is written, defaultValue is passed alongside
// it, and stored says whether the key must exist afterwards; what labels a failure.
struct DefaultCase
{
    const char* what;
    PropertyValue value;
    PropertyValue defaultValue;
    bool stored;
};

class WriteAgainstDefault : public testing::TestWithParam<DefaultCase>
{
};

} // namespace

TEST_P(WriteAgainstDefault, StoresOnlyValuesThatDifferFromTheDefault)
{
    PropertyBag bag;
    bag.WriteProperty("Key", GetParam().value, GetParam().defaultValue);
    // The key is written as Key and looked up as key, so every case also checks that lookup
    // ignores case.
    EXPECT_EQ(bag.contains("key"), GetParam().stored) << GetParam().what;
}

// Equality with the default crosses kinds. True counts as -1, so true against -1 stores nothing
// while true against 0 or 1 is stored. A colour equals the number of its bits: 0xFF0000 matches
// 16711680, and 0x80000005 matches -2147483643, the same 32 bits read as signed. Text compares
// case-sensitively, and the text 0 is not equal to the number 0. An empty PropertyValue as default
// makes the write stored.
INSTANTIATE_TEST_SUITE_P(AcrossKinds, WriteAgainstDefault,
    testing::Values(DefaultCase { "16-bit zero against 32-bit zero", qint16(0), 0, false },
        DefaultCase { "real zero against false", 0.0, false, false },
        DefaultCase { "false against the number 0", false, 0, false },
        DefaultCase { "true against the number 0", true, 0, true },
        DefaultCase { "true against -1", true, -1, false },
        DefaultCase { "true against 1", true, 1, true },
        DefaultCase { "single against double of the same value", 0.5f, 0.5, false },
        DefaultCase {
            "colour against its number", PropertyValue::colour(0xFF0000), 16711680, false },
        DefaultCase { "system colour against its signed number", PropertyValue::colour(0x80000005),
            int(-2147483643), false },
        DefaultCase { "different colours", PropertyValue::colour(0xFF),
            PropertyValue::colour(0xFF0000), true },
        DefaultCase { "date day 0 against the number 0", PropertyValue::date(0.0), 0, false },
        DefaultCase { "equal texts", "Label1", "Label1", false },
        DefaultCase { "texts differing in case", "label1", "Label1", true },
        DefaultCase { "empty text against empty default", "", "", false },
        DefaultCase { "text of a number against that number", "0", 0, true },
        DefaultCase {
            "equal fonts", fontOf("Serif", 8.25, false), fontOf("Serif", 8.25, false), false },
        DefaultCase { "fonts differing in weight", fontOf("Serif", 8.25, true),
            fontOf("Serif", 8.25, false), true },
        DefaultCase { "no picture against no picture", PropertyValue::noPicture(),
            PropertyValue::noPicture(), false },
        DefaultCase { "a picture against no picture", squarePicture(Qt::red),
            PropertyValue::noPicture(), true },
        DefaultCase {
            "pictures of equal pixels", squarePicture(Qt::red), squarePicture(Qt::red), false },
        DefaultCase {
            "pictures of other pixels", squarePicture(Qt::red), squarePicture(Qt::blue), true },
        DefaultCase { "no default given", 0, PropertyValue(), true }));

TEST(PropertyBag, KeysMatchWithoutRegardToCaseAndAreKeptInLowerCase)
{
    PropertyBag bag;
    bag.WriteProperty("StartColor", PropertyValue::colour(0xFF), PropertyValue::colour(0xFF0000));
    // ReadProperty's second argument is returned only when the key is absent; here the key exists
    // under another casing, so the stored 0xFF comes back.
    EXPECT_EQ(bag.ReadProperty("STARTCOLOR", 0).toColour(), 0xFFu);
    // Writing under another casing replaces the entry instead of adding one, so keys still lists a
    // single lower-cased name.
    bag.WriteProperty("startcolor", PropertyValue::colour(0xFF00), PropertyValue::colour(0xFF0000));
    EXPECT_EQ(bag.keys(), QStringList { "startcolor" });
    EXPECT_EQ(bag.ReadProperty("StartColor", 0).toColour(), 0xFF00u);
}

TEST(PropertyBag, AbsentKeyGivesTheDefaultAndAValueChangedBackLeavesNoEntry)
{
    PropertyBag bag;
    EXPECT_EQ(bag.ReadProperty("Caption", "Label1").toText(), "Label1");
    bag.WriteProperty("Caption", "Other", "Label1");
    // Writing the default back removes the earlier entry rather than storing it, so contains is
    // false and reading falls back to the default again.
    bag.WriteProperty("Caption", "Label1", "Label1");
    EXPECT_FALSE(bag.contains("Caption"));
    EXPECT_EQ(bag.ReadProperty("Caption", "Label1").toText(), "Label1");
}

// Entries after a removed one move up a place; each must still be found under its key.
TEST(PropertyBag, RemovingAnEntryKeepsTheOthersFoundAndInOrder)
{
    PropertyBag bag;
    for (const char* key : { "A", "B", "C", "D" })
        bag.setValue(key, PropertyValue(QString::fromLatin1(key)));
    // Removal accepts any casing, and removing a key that is not there leaves the bag unchanged.
    bag.remove("b");
    bag.remove("absent");
    EXPECT_EQ(bag.keys(), (QStringList { "a", "c", "d" }));
    for (const char* key : { "a", "C", "d" })
        EXPECT_EQ(bag.value(key).toText(), QString::fromLatin1(key).toUpper()) << key;
    EXPECT_FALSE(bag.contains("B"));
    // Overwriting d keeps its place, while B, added anew after its removal, goes to the end under
    // its lower-cased name.
    bag.setValue("d", PropertyValue(QStringLiteral("changed")));
    bag.setValue("B", PropertyValue(QStringLiteral("back")));
    EXPECT_EQ(bag.keys(), (QStringList { "a", "c", "d", "b" }));
    EXPECT_EQ(bag.value("D").toText(), "changed");
    bag.clear();
    EXPECT_FALSE(bag.contains("a"));
    EXPECT_EQ(bag.ReadProperty("a", "none").toText(), "none");
}

namespace {

// Target kinds for the conversion table; convert calls the matching accessor and wraps the result
// in a QVariant, so expected values of any kind compare with EXPECT_EQ.
enum class Asked { Text, Int16, Int32, Bool, Colour, Single, Font, Picture };

// errorNumber is consulted only when expected is invalid, and is compared with the number of the
// HostError caught.
struct ConversionCase
{
    const char* what;
    PropertyValue value;
    Asked asked;
    QVariant expected; // invalid: an error is expected
    int errorNumber;
};

// An accessor that fails throws out of this function; the final return serves only values outside
// the listed enumerators.
QVariant convert(const PropertyValue& value, Asked asked)
{
    switch (asked) {
    case Asked::Text:
        return value.toText();
    case Asked::Int16:
        return value.toInt16();
    case Asked::Int32:
        return value.toInt32();
    case Asked::Bool:
        return value.toBool();
    case Asked::Colour:
        return value.toColour();
    case Asked::Single:
        return value.toSingle();
    case Asked::Font:
        return value.toFont();
    case Asked::Picture:
        return value.toPicture();
    }
    return {};
}

class Conversion : public testing::TestWithParam<ConversionCase>
{
};

} // namespace

TEST_P(Conversion, GivesTheValueOrRaisesTheNumberedError)
{
    const ConversionCase& c = GetParam();
    // A valid expected value means the conversion must succeed and equal it; otherwise the error
    // path below runs.
    if (c.expected.isValid()) {
        EXPECT_EQ(convert(c.value, c.asked), c.expected) << c.what;
        return;
    }
    try {
        convert(c.value, c.asked);
        // Reached only if the conversion returned normally; a HostError with another number still
        // fails through the check below.
        ADD_FAILURE() << c.what << ": no error";
    } catch (const HostError& error) {
        EXPECT_EQ(error.number(), c.errorNumber) << c.what;
        // Only type mismatch has its description checked as well as its number.
        if (c.errorNumber == HostError::TypeMismatch) {
            EXPECT_EQ(error.description(), "Type mismatch");
        }
    }
}

// Text is trimmed before it becomes an integer, so " 12 " gives 12, while words raise type
// mismatch. 40000 exceeds the 16-bit maximum of 32767 and overflows. Halves round to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4. True is -1 as a number. -5e9 is below any 32-bit colour
// and overflows. Font to text, text to font and number to picture each raise type mismatch. An
// empty value gives empty text without error.
INSTANTIATE_TEST_SUITE_P(Kinds, Conversion,
    testing::Values(ConversionCase { "numeric text to integer", " 12 ", Asked::Int16,
                        QVariant::fromValue(qint16(12)), 0 },
        ConversionCase { "words to integer", "twelve", Asked::Int32, {}, HostError::TypeMismatch },
        ConversionCase { "too large for 16 bits", 40000, Asked::Int16, {}, HostError::Overflow },
        ConversionCase {
            "half rounds to even", 2.5, Asked::Int16, QVariant::fromValue(qint16(2)), 0 },
        ConversionCase {
            "other half rounds to even", 3.5, Asked::Int32, QVariant::fromValue(qint32(4)), 0 },
        ConversionCase {
            "true as a number", true, Asked::Int32, QVariant::fromValue(qint32(-1)), 0 },
        ConversionCase { "True as text to flag", "True", Asked::Bool, true, 0 },
        ConversionCase { "flag as text", false, Asked::Text, QString("False"), 0 },
        ConversionCase { "signed number to system colour", int(-2147483643), Asked::Colour,
            QVariant::fromValue(quint32(0x80000005)), 0 },
        ConversionCase {
            "negative beyond 32 bits to colour", -5e9, Asked::Colour, {}, HostError::Overflow },
        ConversionCase { "real to single", 0.25, Asked::Single, QVariant::fromValue(0.25f), 0 },
        ConversionCase { "font to text", QFont("Serif"), Asked::Text, {}, HostError::TypeMismatch },
        ConversionCase { "text to font", "Serif", Asked::Font, {}, HostError::TypeMismatch },
        ConversionCase { "number to picture", 1, Asked::Picture, {}, HostError::TypeMismatch },
        ConversionCase { "nothing to text", PropertyValue(), Asked::Text, QString(), 0 }));

// Day 0 is 1899-12-30 at midnight, and 9999-12-31 is day 2958465 on that count; ISO date text
// converts, while other text throws a HostError.
TEST(PropertyValue, DatesConvertFromTextAndNumbers)
{
    EXPECT_EQ(PropertyValue(0).toDateTime(), QDateTime(QDate(1899, 12, 30), QTime(0, 0)));
    EXPECT_EQ(PropertyValue("2024-02-29").toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
    EXPECT_EQ(PropertyValue::date(QDateTime(QDate(9999, 12, 31), QTime(0, 0))).toDate(), 2958465.0);
    EXPECT_THROW(PropertyValue("someday").toDate(), HostError);
}
