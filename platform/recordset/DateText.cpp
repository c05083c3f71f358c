#include "DateText.h"

#include <QLocale>

namespace rec {

QDateTime dateFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    for (const char* format : { "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm",
             "yyyy-MM-dd", "M/d/yyyy H:mm:ss", "M/d/yyyy", "yyyy/M/d" }) {
        const QDateTime dateTime = QDateTime::fromString(trimmed, QLatin1String(format));
        if (dateTime.isValid())
            return dateTime;
    }
    const QDateTime iso = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
    if (iso.isValid())
        return iso;
    const QLocale locale;
    for (const QLocale::FormatType type : { QLocale::ShortFormat, QLocale::LongFormat }) {
        const QDate date = locale.toDate(trimmed, type);
        if (date.isValid())
            return date.startOfDay();
        const QDateTime dateTime = locale.toDateTime(trimmed, type);
        if (dateTime.isValid())
            return dateTime;
    }
    return {};
}

} // namespace rec
