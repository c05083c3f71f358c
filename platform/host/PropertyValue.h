// One typed value of a control's stored settings (text, whole numbers, flags,
// colours, dates, reals, fonts, pictures), with the conversions a control asks
// for when it restores a setting and the equality that decides whether a value
// equals its default.
#pragma once

#include "HostExport.h"
#include "OleColor.h"

#include <QDateTime>
#include <QFont>
#include <QPixmap>
#include <QString>

namespace host {

enum class ValueKind {
    Empty,
    Text,
    Int16,
    Int32,
    Bool,
    Colour,
    Date,
    Single,
    Double,
    Font,
    Picture
};

class ZORVANT_HOST_EXPORT PropertyValue
{
public:
    PropertyValue() = default; // Empty: no value, and as a default "always store"
    PropertyValue(const QString& text);
    PropertyValue(const char* text);
    PropertyValue(bool flag);
    PropertyValue(qint16 number);
    PropertyValue(int number);
    PropertyValue(float number);
    PropertyValue(double number);
    PropertyValue(const QFont& font);
    PropertyValue(const QPixmap& picture); // a null pixmap is "no picture"

    static PropertyValue colour(OleColor value);
    static PropertyValue date(double dayNumber);
    static PropertyValue date(const QDateTime& dateTime);
    static PropertyValue noPicture() { return PropertyValue(QPixmap()); }

    ValueKind kind() const { return kind_; }
    bool isEmpty() const { return kind_ == ValueKind::Empty; }
    bool isNumeric() const;

    // Conversions raise HostError 13 "Type mismatch" when the value has no
    // reading of the asked kind, and 6 "Overflow" when it does not fit.
    QString toText() const;
    qint16 toInt16() const;
    qint32 toInt32() const;
    bool toBool() const;
    OleColor toColour() const;
    double toDate() const;
    QDateTime toDateTime() const;
    float toSingle() const;
    double toDouble() const;
    QFont toFont() const;
    QPixmap toPicture() const;

    // Equality of value: numbers compare numerically across kinds (false is 0,
    // true is -1, a colour reads as a signed 32-bit number), texts character by
    // character, fonts by face, size and style, pictures by their pixels.
    // An Empty value equals only another Empty value.
    bool sameValue(const PropertyValue& other) const;

    static QString kindName(ValueKind kind);
    static bool kindFromName(const QString& name, ValueKind* kind);

private:
    double numberOrMismatch() const;
    double dayNumberOrMismatch() const;

    ValueKind kind_ = ValueKind::Empty;
    QString text_;
    double number_ = 0.0; // every numeric kind, colours as signed 32-bit, dates as day numbers
    QFont font_;
    QPixmap picture_;
};

} // namespace host
