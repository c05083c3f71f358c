// Stored settings read from files the user may not have made: numbers their
// kind cannot hold and files that are not small regular files are refused with
// an error, never converted or read without end.
#include "host/HostError.h"
#include "host/PropertyBagFormat.h"
#include "host/PropertyValue.h"

#include <QFile>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using host::HostError;
using host::PropertyBag;
using host::PropertyBagFormat;
using host::PropertyValue;

namespace {

// Writes JSON text into files in a temporary folder, loads each one as a property bag and captures
// the HostError the load raises.
class LimitedReading : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    // Creates or overwrites the named file, so reusing one name lets each case replace the text of
    // the one before.
    QString write(const QString& name, const QByteArray& text)
    {
        const QString path = folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }

    // The error loading path raises (number 0 and an empty text when none).
    static HostError loadError(const QString& path)
    {
        PropertyBag bag;
        try {
            PropertyBagFormat::load(path, bag);
        } catch (const HostError& error) {
            return error;
        }
        return HostError(0, {});
    }

    // Builds a bag text with one property, key a, of the given kind. The value is pasted in as raw
    // JSON, so numbers, strings and malformed values can all be tried.
    static QByteArray bagWith(const char* kind, const char* value)
    {
        return QByteArray(
                   R"({"format":"ZorvantPropertyBag","version":1,"properties":[{"key":"a","kind":")")
            + kind + R"(","value":)" + value + "}]}";
    }

    QTemporaryDir folder;
};

TEST_F(LimitedReading, NumbersTheirKindCannotHoldRaiseOverflow)
{
    // Each case gives a kind, a stored number and the error it must raise, with 0 meaning it
    // loads. 32767 is the largest int16, 2147483648 is one past the largest int32, 4294967295 is
    // the largest unsigned 32-bit value and 3.4e38 is just below the largest float. A fractional
    // int16 is a format error rather than an overflow.
    const struct
    {
        const char* kind;
        const char* value;
        int error;
    } cases[] = {
        { "int16", "32767", 0 },
        { "int16", "40000", HostError::Overflow },
        { "int16", "-32769", HostError::Overflow },
        { "int32", "2147483648", HostError::Overflow },
        { "int32", "-1e300", HostError::Overflow },
        { "colour", "4294967295", 0 },
        { "colour", "-1", HostError::Overflow },
        { "colour", "4294967296", HostError::Overflow },
        { "single", "3.4e38", 0 },
        { "single", "1e300", HostError::Overflow },
        { "double", "1e300", 0 },
        { "int16", "2.5", HostError::InvalidFileFormat },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.value);
        const QString path = write(QStringLiteral("bag.json"), bagWith(c.kind, c.value));
        const HostError error = loadError(path);
        EXPECT_EQ(error.number(), c.error) << error.description().toStdString();
        // Only failures are checked for naming the file.
        if (c.error) {
            EXPECT_TRUE(error.description().contains(path));
        }
    }
}

// A number stored as a real and read back as a date must fall in the calendar.
TEST_F(LimitedReading, DayNumbersBeyondTheCalendarRaiseOverflow)
{
    // These are the two ends of the range, from year 100 to year 9999. A fraction under one day
    // still leaves day 2958465 on 31 December 9999.
    EXPECT_EQ(PropertyValue(2958465.999).toDateTime().date(), QDate(9999, 12, 31));
    EXPECT_EQ(PropertyValue(-657434.0).toDateTime().date(), QDate(100, 1, 1));
    // Values one day past either end, and values far beyond any calendar, raise Overflow when read
    // as a date and also when a date built from them is turned into text.
    for (double day : { 2958466.0, -657435.0, 1e300, -1e300, 9.2e18 }) {
        SCOPED_TRACE(day);
        try {
            PropertyValue(day).toDateTime();
            ADD_FAILURE() << "no error";
        } catch (const HostError& error) {
            EXPECT_EQ(error.number(), HostError::Overflow);
        }
        EXPECT_THROW(PropertyValue::date(day).toText(), HostError);
    }
}

// A stored date outside the calendar of stored dates could be neither used nor
// saved again: loading it is refused as an overflow.
TEST_F(LimitedReading, DatesBeyondTheCalendarRaiseOverflow)
{
    // Accepted dates run from 0100-01-01 to 9999-12-31T23:59:59.999, and one millisecond earlier
    // already overflows. A 30 February, a text with no time part and a bare number are format
    // errors instead.
    const struct
    {
        const char* value;
        int error;
    } cases[] = {
        { R"("0100-01-01T00:00:00.000")", 0 },
        { R"("9999-12-31T23:59:59.999")", 0 },
        { R"("0099-12-31T23:59:59.999")", HostError::Overflow },
        { R"("0000-06-01T00:00:00.000")", HostError::Overflow },
        { R"("-0500-06-01T00:00:00.000")", HostError::Overflow },
        { R"("10000-01-01T00:00:00.000")", HostError::Overflow },
        { R"("99999999999999999999-01-01T00:00:00.000")", HostError::Overflow },
        { R"("2024-02-30T00:00:00.000")", HostError::InvalidFileFormat },
        { R"("2024-01-01")", HostError::InvalidFileFormat },
        { "20240101", HostError::InvalidFileFormat },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QString path = write(QStringLiteral("bag.json"), bagWith("date", c.value));
        const HostError error = loadError(path);
        EXPECT_EQ(error.number(), c.error) << error.description().toStdString();
        if (c.error == 0) { // what loads saves again and comes back the same
            PropertyBag loaded;
            PropertyBagFormat::load(path, loaded);
            // Saving over the same path and loading again shows that every accepted date is
            // written back in a form that load accepts.
            PropertyBagFormat::save(loaded, path);
            PropertyBag again;
            PropertyBagFormat::load(path, again);
            EXPECT_EQ(again.value(QStringLiteral("a")).toDateTime(),
                loaded.value(QStringLiteral("a")).toDateTime());
        }
    }
}

TEST_F(LimitedReading, OnlySmallRegularFilesAreRead)
{
    const QString pipe = folder.filePath(QStringLiteral("pipe.json"));
    // A named pipe, a link to the endless /dev/zero, the folder itself, an oversized file and a
    // missing file are each refused.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString endless = folder.filePath(QStringLiteral("endless.json"));
    // The check follows the link to /dev/zero, so the cause reported is that the file is not
    // regular.
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), endless));
    const QString huge = write(QStringLiteral("huge.json"), {});
    // 65 * 1024 * 1024 = 68157440 bytes, which is more than the 67108864-byte limit named in the
    // expected cause.
    ASSERT_TRUE(QFile::resize(huge, 65 * 1024 * 1024)); // sparse: no disc space used
    const QString missing = folder.filePath(QStringLiteral("missing.json"));

    const QString notRegular = QStringLiteral("not a regular file");
    const struct
    {
        QString path;
        QString cause;
    } cases[] = {
        { pipe, notRegular },
        { endless, notRegular },
        { folder.path(), notRegular },
        { huge, QStringLiteral("larger than 67108864 bytes") },
        { missing, QString::fromLocal8Bit(std::strerror(ENOENT)) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const HostError error = loadError(c.path);
        // Every refusal uses InvalidFileFormat, names the path and states the cause. For the
        // missing file, the cause is the system's text for ENOENT.
        EXPECT_EQ(error.number(), HostError::InvalidFileFormat);
        EXPECT_TRUE(error.description().contains(c.path));
        EXPECT_TRUE(error.description().contains(c.cause)) << error.description().toStdString();
    }
}

} // namespace
