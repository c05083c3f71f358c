/*
 * Tests PropertyBagFormat, which turns a PropertyBag of typed values into a JSON object holding a
 * format name, version 1 and an ordered list of key, kind and value entries, and saves and loads
 * that object as a file. Round trips through JSON and through a file must keep every kind, the key
 * order and every value. A save that is cut short must raise and leave the earlier file in place.
 * Text that is not JSON, or that has another format name, an unknown kind or a value of the wrong
 * type, raises InvalidFileFormat naming the file.
 */
#include "host/PropertyBagFormat.h"
#include "FileSizeCap.h"
#include "host/HostError.h"

#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using host::HostError;
using host::PropertyBag;
using host::PropertyBagFormat;
using host::PropertyValue;
using host::ValueKind;

namespace {

// Holds one value of each kind: text with quotes and non-ASCII letters, a negative 16-bit number,
// a date half a second before the end of 9999, a float, a font with a fractional size and style
// flags, a small filled picture and an empty picture.
PropertyBag bagOfEveryKind()
{
    QPixmap picture(3, 2);
    picture.fill(QColor(10, 20, 30));
    QFont font("Serif");
    font.setPointSizeF(9.75);
    font.setItalic(true);
    font.setStrikeOut(true);

    PropertyBag bag;
    bag.setValue("Caption", "&Add \"quoted\" ünïcode");
    bag.setValue("MousePointer", qint16(-7));
    bag.setValue("MaxLength", 100000);
    bag.setValue("HotTracker", false);
    bag.setValue("BackColor", PropertyValue::colour(0x8000000F));
    bag.setValue("StopColor", PropertyValue::colour(0xFF));
    bag.setValue(
        "MaxDate", PropertyValue::date(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 500))));
    bag.setValue("FontSize", 8.25f);
    bag.setValue("Ratio", 1.0 / 3.0);
    bag.setValue("Font", font);
    bag.setValue("Picture", picture);
    bag.setValue("MouseIcon", PropertyValue::noPicture());
    return bag;
}

void expectSameBags(const PropertyBag& expected, const PropertyBag& actual)
{
    // Keys are compared in order first, and ASSERT stops here on a mismatch, so the loop never
    // looks up a key that is absent.
    ASSERT_EQ(actual.keys(), expected.keys());
    for (const QString& key : expected.keys()) {
        EXPECT_EQ(actual.value(key).kind(), expected.value(key).kind()) << key.toStdString();
        EXPECT_TRUE(actual.value(key).sameValue(expected.value(key))) << key.toStdString();
    }
}

// Writes the text to a fresh temporary file, loads it and returns the HostError number, or 0 when
// it loads. Every error raised is also expected to name the file.
int errorNumberLoading(const QByteArray& text)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("bag.json");
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(text);
    file.close();
    PropertyBag bag;
    try {
        PropertyBagFormat::load(path, bag);
    } catch (const HostError& error) {
        EXPECT_TRUE(error.description().contains(path)) << error.description().toStdString();
        return error.number();
    }
    return 0;
}

} // namespace

TEST(PropertyBagFormat, EveryKindComesBackFromTheText)
{
    const PropertyBag original = bagOfEveryKind();
    PropertyBag restored;
    PropertyBagFormat::fromJson(PropertyBagFormat::toJson(original), restored);
    expectSameBags(original, restored);
    // Lookups by key ignore case, and both the half second and the 9.75 point size survive the
    // text form.
    EXPECT_EQ(restored.value("maxdate").toDateTime(),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 500)));
    EXPECT_EQ(restored.value("font").toFont().pointSizeF(), 9.75);
}

TEST(PropertyBagFormat, FileRoundTripKeepsOrderAndReplacesEarlierContent)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("form.json");
    PropertyBagFormat::save(bagOfEveryKind(), path);

    PropertyBag loaded;
    // This stale entry must be gone after the load, because expectSameBags requires exactly the
    // saved keys.
    loaded.setValue("Stale", 1);
    PropertyBagFormat::load(path, loaded);
    expectSameBags(bagOfEveryKind(), loaded);
}

// A disk that fills up during the save (here: a cap on the file size) must leave
// the form's earlier settings as they were and say so, not keep a cut-off file.
TEST(PropertyBagFormat, ASaveCutShortRaisesAndKeepsTheEarlierFile)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("form.json");
    PropertyBag earlier;
    earlier.setValue("Caption", QStringLiteral("kept"));
    PropertyBagFormat::save(earlier, path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    bool raised = false;
    {
        // Caps the file size at 16 bytes for this block only, so the longer save cannot be written
        // in full. The cap's scope ends before the file is read back.
        const zvtest::FileSizeCap fullDisk(16);
        ASSERT_TRUE(fullDisk.applied());
        try {
            PropertyBagFormat::save(bagOfEveryKind(), path);
        } catch (const HostError& error) {
            // Only InvalidFileFormat counts; any other HostError leaves raised false.
            raised = error.number() == HostError::InvalidFileFormat;
        }
    }

    EXPECT_TRUE(raised);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file must hold exactly the bytes of the earlier save.
    EXPECT_EQ(file.readAll(), before);
}

TEST(PropertyBagFormat, DocumentedLayout)
{
    PropertyBag bag;
    bag.setValue("StartColor", PropertyValue::colour(0x80000005));
    const QJsonObject json = PropertyBagFormat::toJson(bag);
    EXPECT_EQ(json.value("format").toString(), "ZorvantPropertyBag");
    EXPECT_EQ(json.value("version").toInt(), 1);
    const QJsonObject entry = json.value("properties").toArray().first().toObject();
    // Keys are written lower-cased.
    EXPECT_EQ(entry.value("key").toString(), "startcolor");
    EXPECT_EQ(entry.value("kind").toString(), "colour");
    // The colour number is written as its unsigned value: 0x80000005 = 2147483648 + 5 =
    // 2147483653.
    EXPECT_EQ(entry.value("value").toDouble(), 2147483653.0);
}

TEST(PropertyBagFormat, UnreadableTextsRaiseInvalidFileFormatNamingTheFile)
{
    EXPECT_EQ(errorNumberLoading("not json"), HostError::InvalidFileFormat);
    EXPECT_EQ(errorNumberLoading(R"({"format":"Other","version":1,"properties":[]})"),
        HostError::InvalidFileFormat);
    EXPECT_EQ(
        errorNumberLoading(
            R"({"format":"ZorvantPropertyBag","version":1,"properties":[{"key":"a","kind":"blob","value":1}]})"),
        HostError::InvalidFileFormat);
    EXPECT_EQ(
        errorNumberLoading(
            R"({"format":"ZorvantPropertyBag","version":1,"properties":[{"key":"a","kind":"int16","value":"x"}]})"),
        HostError::InvalidFileFormat);
    // A fractional value for an int16 is a format error.
    EXPECT_EQ(
        errorNumberLoading(
            R"({"format":"ZorvantPropertyBag","version":1,"properties":[{"key":"a","kind":"int16","value":1.5}]})"),
        HostError::InvalidFileFormat);
}
