/*
 * Joins the bracketed field name, the comparator unchanged and the quoted value, with single
 * spaces between them.
 */
#include "FindCriteria.h"

#include "recordset/CriteriaText.h"

namespace FindCriteria {

QString build(const QString& fieldName, const QString& comparator, const QString& value)
{
    return rec::bracketedName(fieldName) + QLatin1Char(' ') + comparator + QLatin1Char(' ')
        + rec::quotedText(value);
}

} // namespace FindCriteria
