/*
 * Converts a PropertyBag to and from its JSON text and files. toJson writes each entry as its key,
 * kind name and valueToJson value. fromJson checks the header and rebuilds each value through
 * valueFromJson, whose helpers throw HostError on a wrong type or an out-of-range number; it
 * replaces the bag only after every entry has been read. save and load wrap these in whole-file
 * writing and size-limited reading, and put the path into their errors.
 */
#include "PropertyBagFormat.h"

#include "HostError.h"
#include "OleDate.h"
#include "SmallFileReader.h"
#include "WholeFileWriter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <cmath>
#include <limits>

namespace host {

namespace {

const QLatin1String FormatName("ZorvantPropertyBag");
constexpr int FormatVersion = 1;
const QLatin1String DateFormat("yyyy-MM-ddTHH:mm:ss.zzz");
// Far beyond any form's settings, pictures included.
constexpr qint64 LargestFile = 64 * 1024 * 1024;

// Every rejection of malformed text goes through here, so all of them carry the same error number
// and message prefix.
[[noreturn]] void invalid(const QString& why)
{
    throw HostError(
        HostError::InvalidFileFormat, QStringLiteral("Invalid file format: %1").arg(why));
}

QJsonObject fontToJson(const QFont& font)
{
    return QJsonObject {
        { "name", font.family() },
        { "size", font.pointSizeF() },
        { "bold", font.bold() },
        { "italic", font.italic() },
        { "underline", font.underline() },
        { "strikethrough", font.strikeOut() },
    };
}

// Only name and size are required. A missing or non-boolean style flag reads as false, and a size
// of zero or less keeps the font's own default size.
QFont fontFromJson(const QJsonValue& json)
{
    if (!json.isObject())
        invalid(QStringLiteral("a font must be an object"));
    const QJsonObject object = json.toObject();
    if (!object.value("name").isString() || !object.value("size").isDouble())
        invalid(QStringLiteral("a font needs a name and a size"));
    QFont font(object.value("name").toString());
    if (object.value("size").toDouble() > 0)
        font.setPointSizeF(object.value("size").toDouble());
    font.setBold(object.value("bold").toBool());
    font.setItalic(object.value("italic").toBool());
    font.setUnderline(object.value("underline").toBool());
    font.setStrikeOut(object.value("strikethrough").toBool());
    return font;
}

QJsonValue pictureToJson(const QPixmap& picture)
{
    // A null picture is written as JSON null, which pictureFromJson reads back as a null pixmap.
    if (picture.isNull())
        return QJsonValue::Null;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

QPixmap pictureFromJson(const QJsonValue& json)
{
    if (json.isNull())
        return QPixmap();
    if (!json.isString())
        invalid(QStringLiteral("a picture must be a base64 PNG text or null"));
    QPixmap picture;
    // The data must decode as PNG, the only format pictureToJson writes.
    if (!picture.loadFromData(QByteArray::fromBase64(json.toString().toLatin1()), "PNG"))
        invalid(QStringLiteral("a picture is not a readable PNG image"));
    return picture;
}

double numberFromJson(const QJsonValue& json)
{
    if (!json.isDouble())
        invalid(QStringLiteral("a number was expected"));
    return json.toDouble();
}

// A number that the kind cannot hold is refused as an overflow, as converting
// it would be.
[[noreturn]] void overflow(double number, double low, double high)
{
    throw HostError(HostError::Overflow,
        QStringLiteral("Overflow: %1 is outside %2 ... %3").arg(number).arg(low).arg(high));
}

// The fraction is checked before the range, so 1.5 is invalid text in any kind, while 40000 read
// as int16 is an overflow.
double wholeFromJson(const QJsonValue& json, double low, double high)
{
    const double number = numberFromJson(json);
    if (number != std::trunc(number))
        invalid(QStringLiteral("%1 is not a whole number").arg(number));
    if (number < low || number > high)
        overflow(number, low, high);
    return number;
}

float singleFromJson(const QJsonValue& json)
{
    const double number = numberFromJson(json);
    constexpr double largest = std::numeric_limits<float>::max();
    // Only the magnitude is checked: 1e39 overflows, while a number inside the range but finer
    // than a float can hold is rounded by the cast.
    if (std::fabs(number) > largest)
        overflow(number, -largest, largest);
    return float(number);
}

// A date in DateFormat, as the day number a stored date carries. One whose year
// lies outside the days such a number may stand for is refused as an overflow,
// since it could be neither used nor saved again. The parts are read as written,
// without the time zone lookups of a local QDateTime, which would cost more than
// all the rest of loading a bag.
double dayNumberFromJson(const QJsonValue& json)
{
    // The year allows any number of digits and a sign, so an out-of-range year reaches the
    // overflow check instead of failing the shape test. The other parts have fixed widths.
    static const QRegularExpression shape(
        QStringLiteral("^(-?[0-9]+)-([0-9]{2})-([0-9]{2})T"
                       "([0-9]{2}):([0-9]{2}):([0-9]{2})\\.([0-9]{3})$"));
    const QString text = json.toString();
    const QRegularExpressionMatch match = shape.match(text);
    // A non-string converts to empty text, which cannot match. Both tests are kept so that a
    // number or null is refused the same way.
    if (!json.isString() || !match.hasMatch())
        invalid(QStringLiteral("a date must read yyyy-MM-ddTHH:mm:ss.zzz"));
    // Computed once: the calendar dates of the first and last day numbers a stored date may carry.
    static const QDate first = OleDate::toDateTime(OleDate::FirstDay).date();
    static const QDate last = OleDate::toDateTime(OleDate::LastDay).date();
    bool whole = false;
    const qlonglong year = match.captured(1).toLongLong(&whole);
    // The year is compared before the QDate is built, so a year too large for an int, or outside
    // the years of first and last, is reported as an overflow and never truncated.
    if (!whole || year < first.year() || year > last.year())
        throw HostError(HostError::Overflow,
            QStringLiteral("Overflow: the date %1 is outside %2 ... %3")
                .arg(text, first.toString(Qt::ISODate), last.toString(Qt::ISODate)));
    const auto part = [&match](int number) { return match.capturedView(number).toInt(); };
    const QDate day(int(year), part(2), part(3));
    const QTime time(part(4), part(5), part(6), part(7));
    // Fields of the right shape can still name no moment, such as 2023-02-30 or 25:00. Those are
    // invalid text, not overflows.
    if (!day.isValid() || !time.isValid())
        invalid(QStringLiteral("%1 is no date").arg(text));
    return OleDate::fromDayAndTime(day, time);
}

} // namespace

QJsonValue PropertyBagFormat::valueToJson(const PropertyValue& value)
{
    // Int16 and Int32 share a JSON number, and Single is widened to double. The kind name saved
    // beside the value tells the reader which kind to rebuild.
    switch (value.kind()) {
    case ValueKind::Empty:
        return QJsonValue::Null;
    case ValueKind::Text:
        return value.toText();
    case ValueKind::Int16:
    case ValueKind::Int32:
        return value.toInt32();
    case ValueKind::Bool:
        return value.toBool();
    case ValueKind::Colour:
        // Written as a double because system colours from 0x80000000 up do not fit in an int.
        return double(value.toColour());
    case ValueKind::Date:
        // Written as local date and time with milliseconds, the shape dayNumberFromJson expects.
        return value.toDateTime().toString(DateFormat);
    case ValueKind::Single:
    case ValueKind::Double:
        return value.toDouble();
    case ValueKind::Font:
        return fontToJson(value.toFont());
    case ValueKind::Picture:
        return pictureToJson(value.toPicture());
    }
    return QJsonValue::Null;
}

PropertyValue PropertyBagFormat::valueFromJson(ValueKind kind, const QJsonValue& json)
{
    switch (kind) {
    case ValueKind::Empty:
        return PropertyValue();
    case ValueKind::Text:
        if (!json.isString())
            invalid(QStringLiteral("a text was expected"));
        return json.toString();
    case ValueKind::Int16:
        return PropertyValue(qint16(wholeFromJson(json, -32768, 32767)));
    case ValueKind::Int32:
        return PropertyValue(int(wholeFromJson(json, -2147483648.0, 2147483647.0)));
    case ValueKind::Bool:
        if (!json.isBool())
            invalid(QStringLiteral("true or false was expected"));
        return PropertyValue(json.toBool());
    case ValueKind::Colour:
        return PropertyValue::colour(OleColor(quint32(wholeFromJson(json, 0, 4294967295.0))));
    case ValueKind::Date:
        return PropertyValue::date(dayNumberFromJson(json));
    case ValueKind::Single:
        return PropertyValue(singleFromJson(json));
    case ValueKind::Double:
        return PropertyValue(numberFromJson(json));
    case ValueKind::Font:
        return PropertyValue(fontFromJson(json));
    case ValueKind::Picture:
        return PropertyValue(pictureFromJson(json));
    }
    return PropertyValue();
}

QJsonObject PropertyBagFormat::toJson(const PropertyBag& bag)
{
    QJsonArray properties;
    // Keys come out in the bag's order and in the lower case the bag stores them in.
    for (const QString& key : bag.keys()) {
        const PropertyValue value = bag.value(key);
        properties.append(QJsonObject {
            { "key", key },
            { "kind", PropertyValue::kindName(value.kind()) },
            { "value", valueToJson(value) },
        });
    }
    return QJsonObject { { "format", FormatName }, { "version", FormatVersion },
        { "properties", properties } };
}

void PropertyBagFormat::fromJson(const QJsonObject& json, PropertyBag& bag)
{
    if (json.value("format").toString() != FormatName)
        invalid(QStringLiteral("not a property bag"));
    // A missing or non-numeric version reads as 0 and is reported as unknown version 0.
    if (json.value("version").toInt() != FormatVersion)
        invalid(QStringLiteral("unknown version %1").arg(json.value("version").toInt()));
    if (!json.value("properties").isArray())
        invalid(QStringLiteral("the properties are missing"));
    PropertyBag loaded;
    for (const QJsonValue& item : json.value("properties").toArray()) {
        const QJsonObject entry = item.toObject();
        ValueKind kind;
        if (!entry.value("key").isString() || entry.value("key").toString().isEmpty())
            invalid(QStringLiteral("an entry has no key"));
        if (!PropertyValue::kindFromName(entry.value("kind").toString(), &kind))
            invalid(QStringLiteral("entry \"%1\" has an unknown kind")
                        .arg(entry.value("key").toString()));
        // setValue is used, so no default is compared. A key repeated in any case keeps its first
        // position and takes the last value.
        loaded.setValue(entry.value("key").toString(), valueFromJson(kind, entry.value("value")));
    }
    // Entries are read into a separate bag and swapped in only at the end, so a throw at any point
    // leaves the caller's bag untouched.
    bag.swapEntries(loaded);
}

void PropertyBagFormat::save(const PropertyBag& bag, const QString& path)
{
    QString why;
    if (!WholeFileWriter::write(path, QJsonDocument(toJson(bag)).toJson(), &why)) {
        throw HostError(
            HostError::InvalidFileFormat, QStringLiteral("Cannot write \"%1\": %2").arg(path, why));
    }
}

void PropertyBagFormat::load(const QString& path, PropertyBag& bag)
{
    QString why;
    // Files over LargestFile are refused, and the reason for any read failure comes back in why
    // for the message.
    const std::optional<QByteArray> text = SmallFileReader::read(path, LargestFile, &why);
    if (!text)
        throw HostError(
            HostError::InvalidFileFormat, QStringLiteral("Cannot read \"%1\": %2").arg(path, why));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(*text, &error);
    // A parse failure yields a null document, so this test also catches malformed text; in that
    // case error carries the parser's reason.
    if (!document.isObject()) {
        throw HostError(HostError::InvalidFileFormat,
            QStringLiteral("\"%1\" is not a settings file: %2").arg(path, error.errorString()));
    }
    try {
        // Errors from fromJson are rethrown with the path in front and their number kept, so an
        // overflow is still reported as an overflow.
        fromJson(document.object(), bag);
    } catch (const HostError& failure) {
        throw HostError(
            failure.number(), QStringLiteral("\"%1\": %2").arg(path, failure.description()));
    }
}

} // namespace host
