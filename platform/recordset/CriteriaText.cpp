/*
 * Builds the quoted pieces of criteria texts by doubling the closing delimiter inside them, so a]b
 * becomes [a]]b] and it's becomes 'it''s'.
 */
#include "CriteriaText.h"

namespace rec {

QString bracketedName(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + escaped + QLatin1Char(']');
}

QString doubledQuotes(const QString& value)
{
    QString escaped = value;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return escaped;
}

QString quotedText(const QString& value)
{
    return QLatin1Char('\'') + doubledQuotes(value) + QLatin1Char('\'');
}

} // namespace rec
