// Readable gtest failure messages for Qt values (found by argument-dependent
// lookup, so including this header is enough).
#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    if (!value.isValid()) {
        *out << "QVariant()";
        return;
    }
    *out << value.typeName() << '(' << value.toString().toStdString() << ')';
}

inline void PrintTo(const QDateTime& moment, std::ostream* out)
{
    *out << (moment.isValid() ? moment.toString(Qt::ISODate).toStdString() : "no date");
}
