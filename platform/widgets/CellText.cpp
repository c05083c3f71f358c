/*
 * Turns a stored value into the text of a grid cell. format gives each value type one fixed
 * spelling, with null becoming empty text. shown prefers the text that the column's value list
 * holds for the value, and falls back to format when there is no list or no key matches.
 */
#include "CellText.h"

#include "ColumnValueList.h"

#include <QDate>
#include <QDateTime>

namespace wdg::CellText {

QString format(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Double:
    case QMetaType::Float:
        // 15 significant digits: what a double holds exactly, without binary noise.
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime: {
        const QDateTime stamp = value.toDateTime();
        // A time of exactly midnight is dropped, so a date kept as a date-time reads the same as a
        // QDate.
        if (stamp.time() == QTime(0, 0))
            return stamp.date().toString(Qt::ISODate);
        return stamp.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

QString shown(const QVariant& value, const ColumnValueList* list)
{
    if (list) {
        if (const auto text = list->textFor(value))
            return *text;
    }
    return format(value);
}

} // namespace wdg::CellText
