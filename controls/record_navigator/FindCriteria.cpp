#include "FindCriteria.h"

namespace FindCriteria {

QString bracketed(const QString& fieldName)
{
    QString name = fieldName;
    return QLatin1Char('[') + name.replace(QLatin1Char(']'), QLatin1String("]]"))
        + QLatin1Char(']');
}

QString build(const QString& fieldName, const QString& comparator, const QString& value)
{
    QString quoted = value;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return bracketed(fieldName) + QLatin1Char(' ') + comparator + QLatin1String(" '") + quoted
        + QLatin1Char('\'');
}

} // namespace FindCriteria
