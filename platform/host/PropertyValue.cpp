/*
 * Stores one setting as a kind tag plus a payload: every numeric kind, flags, colours and dates
 * included, shares one double, while text, font and picture have their own fields. Most
 * conversions go through numberOrMismatch, which returns numeric kinds as stored, reads Empty as
 * zero, and reads text as a C-locale number or as True/False. The whole-number and colour readers
 * then round half to even and range-check the result. Date reading tries fixed text formats before
 * falling back to a number. sameValue compares numeric kinds by the shared double, so a Bool true
 * equals an Int16 -1.
 */
#include "PropertyValue.h"

#include "HostError.h"
#include "NumberRounding.h"
#include "OleDate.h"

#include <QImage>
#include <QLocale>
#include <cmath>
#include <limits>

namespace host {

namespace {

// Used both to write a Date as text and as the first format tried when text is read as a date, so
// toDate can read back what toText wrote for a Date.
constexpr const char* DateTextFormat = "yyyy-MM-dd HH:mm:ss";

bool sameFont(const QFont& a, const QFont& b)
{
    // Point sizes are compared with qFuzzyCompare, so sizes that differ only by rounding noise
    // count as equal; other font attributes are not compared.
    return a.family() == b.family() && qFuzzyCompare(a.pointSizeF(), b.pointSizeF())
        && a.bold() == b.bold() && a.italic() == b.italic() && a.underline() == b.underline()
        && a.strikeOut() == b.strikeOut();
}

bool samePicture(const QPixmap& a, const QPixmap& b)
{
    // A null pixmap equals only another null pixmap.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Copies that share data have the same cache key, which skips the pixel comparison.
    if (a.cacheKey() == b.cacheKey())
        return true;
    // Converting both to ARGB32 lets pictures held in different pixel formats compare equal when
    // their pixels match.
    return a.size() == b.size()
        && a.toImage().convertToFormat(QImage::Format_ARGB32)
        == b.toImage().convertToFormat(QImage::Format_ARGB32);
}

double wholeInRange(double number, double low, double high)
{
    // The range check applies to the rounded value: with Int16 bounds, 32767.4 rounds to 32767 and
    // passes, while 32767.5 rounds to the even 32768 and overflows. NaN and infinities always
    // overflow.
    const double rounded = roundHalfEven(number);
    if (!std::isfinite(number) || rounded < low || rounded > high)
        throw HostError::overflow();
    return rounded;
}

} // namespace

PropertyValue::PropertyValue(const QString& text)
    : kind_(ValueKind::Text)
    , text_(text)
{ }

PropertyValue::PropertyValue(const char* text)
    : PropertyValue(QString::fromUtf8(text))
{ }

// True is stored as -1, so a flag read back as a whole number gives -1, not 1.
PropertyValue::PropertyValue(bool flag)
    : kind_(ValueKind::Bool)
    , number_(flag ? -1.0 : 0.0)
{ }

PropertyValue::PropertyValue(qint16 number)
    : kind_(ValueKind::Int16)
    , number_(number)
{ }

PropertyValue::PropertyValue(int number)
    : kind_(ValueKind::Int32)
    , number_(number)
{ }

PropertyValue::PropertyValue(float number)
    : kind_(ValueKind::Single)
    , number_(number)
{ }

PropertyValue::PropertyValue(double number)
    : kind_(ValueKind::Double)
    , number_(number)
{ }

PropertyValue::PropertyValue(const QFont& font)
    : kind_(ValueKind::Font)
    , font_(font)
{ }

PropertyValue::PropertyValue(const QPixmap& picture)
    : kind_(ValueKind::Picture)
    , picture_(picture)
{ }

PropertyValue PropertyValue::colour(OleColor value)
{
    PropertyValue result;
    result.kind_ = ValueKind::Colour;
    // Stored through qint32, so a colour is held as a signed number.
    result.number_ = qint32(value);
    return result;
}

PropertyValue PropertyValue::date(double dayNumber)
{
    PropertyValue result;
    result.kind_ = ValueKind::Date;
    // No range check here; toDate raises Overflow when the day number is outside OleDate's range.
    result.number_ = dayNumber;
    return result;
}

PropertyValue PropertyValue::date(const QDateTime& dateTime)
{
    return date(OleDate::fromDateTime(dateTime));
}

bool PropertyValue::isNumeric() const
{
    switch (kind_) {
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Bool:
    case ValueKind::Colour:
    case ValueKind::Date:
    case ValueKind::Single:
    case ValueKind::Double:
        return true;
    default:
        return false;
    }
}

double PropertyValue::numberOrMismatch() const
{
    if (isNumeric())
        return number_;
    // Empty reads as zero, so toInt32 gives 0 and toBool gives false.
    if (kind_ == ValueKind::Empty)
        return 0.0;
    if (kind_ == ValueKind::Text) {
        bool ok = false;
        const QString trimmed = text_.trimmed();
        // Parsed in the C locale, so the decimal point is '.' whatever the user's locale.
        const double parsed = QLocale::c().toDouble(trimmed, &ok);
        if (ok)
            return parsed;
        // Text that is not a number may still be True or False in any letter case, which gives the
        // flag values -1 and 0.
        if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            return -1.0;
        if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            return 0.0;
    }
    // Font, Picture and unparseable text end here.
    throw HostError::typeMismatch();
}

QString PropertyValue::toText() const
{
    switch (kind_) {
    case ValueKind::Empty:
        return QString();
    case ValueKind::Text:
        return text_;
    case ValueKind::Bool:
        // Any nonzero number reads as True.
        return number_ != 0.0 ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::Int16:
    case ValueKind::Int32:
    case ValueKind::Colour:
        // Whole kinds print without a fraction; a colour prints its signed reading.
        return QString::number(qint64(number_));
    case ValueKind::Single:
        return QString::number(float(number_), 'g', 7);
    case ValueKind::Double:
        return QString::number(number_, 'g', 15);
    case ValueKind::Date:
        // Goes through toDateTime, so an out-of-range day number raises Overflow instead of
        // printing.
        return toDateTime().toString(QString::fromLatin1(DateTextFormat));
    case ValueKind::Font:
    case ValueKind::Picture:
        break;
    }
    throw HostError::typeMismatch();
}

qint16 PropertyValue::toInt16() const
{
    return qint16(wholeInRange(numberOrMismatch(), std::numeric_limits<qint16>::min(),
        std::numeric_limits<qint16>::max()));
}

qint32 PropertyValue::toInt32() const
{
    return qint32(wholeInRange(numberOrMismatch(), std::numeric_limits<qint32>::min(),
        std::numeric_limits<qint32>::max()));
}

bool PropertyValue::toBool() const
{
    return numberOrMismatch() != 0.0;
}

OleColor PropertyValue::toColour() const
{
    // Both the signed reading (&H80000005 as a negative number) and the unsigned
    // one are accepted; the 32 bits are what matters.
    const double whole = wholeInRange(numberOrMismatch(), std::numeric_limits<qint32>::min(),
        std::numeric_limits<quint32>::max());
    // A negative value keeps its bits through qint32 and a nonnegative one goes through quint32,
    // so -1 and 4294967295 give the same 32 bits.
    return whole < 0 ? OleColor(qint32(whole)) : OleColor(quint32(whole));
}

double PropertyValue::toDate() const
{
    const double dayNumber = dayNumberOrMismatch();
    if (!OleDate::inRange(dayNumber))
        throw HostError::overflow();
    return dayNumber;
}

double PropertyValue::dayNumberOrMismatch() const
{
    // Text is tried as a date in the three formats, in order; only when none parses does it fall
    // back to number parsing, so the text 45000 reads as a day number.
    if (kind_ == ValueKind::Text) {
        const QString trimmed = text_.trimmed();
        for (const QString& format : { QString::fromLatin1(DateTextFormat),
                 QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"), QStringLiteral("yyyy-MM-dd") }) {
            const QDateTime parsed = QDateTime::fromString(trimmed, format);
            if (parsed.isValid())
                return OleDate::fromDateTime(parsed);
        }
    }
    return numberOrMismatch();
}

QDateTime PropertyValue::toDateTime() const
{
    return OleDate::toDateTime(toDate());
}

float PropertyValue::toSingle() const
{
    const double number = numberOrMismatch();
    // Infinities and NaN pass unchanged; only finite values beyond float's largest magnitude
    // overflow.
    if (std::isfinite(number) && std::fabs(number) > double(std::numeric_limits<float>::max()))
        throw HostError::overflow();
    return float(number);
}

double PropertyValue::toDouble() const
{
    return numberOrMismatch();
}

QFont PropertyValue::toFont() const
{
    if (kind_ != ValueKind::Font)
        throw HostError::typeMismatch();
    return font_;
}

QPixmap PropertyValue::toPicture() const
{
    // Empty gives a null pixmap, the no-picture value.
    if (kind_ == ValueKind::Empty)
        return QPixmap();
    if (kind_ != ValueKind::Picture)
        throw HostError::typeMismatch();
    return picture_;
}

bool PropertyValue::sameValue(const PropertyValue& other) const
{
    // Numeric kinds compare by the shared double whatever their kinds, so Int32 0 equals Bool
    // false. Empty against a numeric value fails the kind test below.
    if (isNumeric() && other.isNumeric())
        return number_ == other.number_;
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case ValueKind::Empty:
        return true;
    case ValueKind::Text:
        return text_ == other.text_;
    case ValueKind::Font:
        return sameFont(font_, other.font_);
    case ValueKind::Picture:
        return samePicture(picture_, other.picture_);
    default:
        return false;
    }
}

namespace {
struct KindName
{
    ValueKind kind;
    const char* name;
};
// kindName and kindFromName both use this table; kindFromName matches names case-sensitively.
constexpr KindName kindNames[] = {
    { ValueKind::Empty, "empty" },
    { ValueKind::Text, "text" },
    { ValueKind::Int16, "int16" },
    { ValueKind::Int32, "int32" },
    { ValueKind::Bool, "bool" },
    { ValueKind::Colour, "colour" },
    { ValueKind::Date, "date" },
    { ValueKind::Single, "single" },
    { ValueKind::Double, "double" },
    { ValueKind::Font, "font" },
    { ValueKind::Picture, "picture" },
};
} // namespace

QString PropertyValue::kindName(ValueKind kind)
{
    for (const KindName& entry : kindNames)
        if (entry.kind == kind)
            return QString::fromLatin1(entry.name);
    return QString();
}

bool PropertyValue::kindFromName(const QString& name, ValueKind* kind)
{
    for (const KindName& entry : kindNames) {
        if (name == QLatin1String(entry.name)) {
            *kind = entry.kind;
            return true;
        }
    }
    return false;
}

} // namespace host
