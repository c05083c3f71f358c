#include "DateText.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

namespace rec {

namespace {

// Two-digit years from here on are read as the 1900s, those below it as the 2000s.
constexpr int TwoDigitYearPivot = 30;

bool hasTwoDigitYear(const QString& format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

// Qt reads a two-digit year as 19xx; the classic window moves 00 to 29 on a century.
QDateTime inClassicWindow(const QDateTime& moment, const QString& format)
{
    if (moment.isValid() && hasTwoDigitYear(format)
        && moment.date().year() < 1900 + TwoDigitYearPivot)
        return moment.addYears(100);
    return moment;
}

QDateTime parsed(const QString& text, const QString& format, const QLocale& locale)
{
    return inClassicWindow(locale.toDateTime(text, format), format);
}

// A locale format as users type it: "dd" and "MM" also take a single digit, and
// the year may be written with two digits or four whichever the format shows.
QStringList typedVariants(const QString& format)
{
    static const QRegularExpression twoDigitDay(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression twoDigitMonth(QStringLiteral("(?<!M)MM(?!M)"));
    QString lenient = format;
    lenient.replace(twoDigitDay, QStringLiteral("d")).replace(twoDigitMonth, QStringLiteral("M"));
    QString otherYear = lenient;
    if (lenient.contains(QLatin1String("yyyy")))
        otherYear.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    else
        otherYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return { lenient, otherYear };
}

QDateTime fromIsoText(const QString& text)
{
    for (const char* format :
        { "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd" }) {
        const QDateTime moment = QDateTime::fromString(text, QLatin1String(format));
        if (moment.isValid())
            return moment;
    }
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

QDateTime fromMonthFirstText(const QString& text)
{
    const QLocale c = QLocale::c();
    for (const char* format : { "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm", "M/d/yyyy", "M/d/yy H:mm:ss",
             "M/d/yy", "yyyy/M/d" }) {
        const QDateTime moment = parsed(text, QLatin1String(format), c);
        if (moment.isValid())
            return moment;
    }
    return {};
}

} // namespace

QDateTime dateFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QLocale locale;
    const QString formats[] = { locale.dateFormat(QLocale::ShortFormat),
        locale.dateFormat(QLocale::LongFormat), locale.dateTimeFormat(QLocale::ShortFormat),
        locale.dateTimeFormat(QLocale::LongFormat) };
    for (const QString& format : formats) {
        for (const QString& variant : typedVariants(format)) {
            const QDateTime moment = parsed(trimmed, variant, locale);
            if (moment.isValid())
                return moment;
        }
    }
    return fromIsoText(trimmed);
}

QDateTime dateFromStoredText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QDateTime iso = fromIsoText(trimmed);
    return iso.isValid() ? iso : fromMonthFirstText(trimmed);
}

QDateTime dateFromLiteral(const QString& text)
{
    const QDateTime fixed = dateFromStoredText(text);
    return fixed.isValid() ? fixed : dateFromText(text);
}

} // namespace rec
