#include "LibraryExpressions.h"

#include "recordset/CriteriaText.h"
QString LibraryExpressions::findCriterion(const QString& column, const QString& value)
{
    return rec::bracketedName(column) + QStringLiteral(" LIKE '*") + literalLikePattern(value)
        + QStringLiteral("*'");
}

QString LibraryExpressions::filter(const QString& column, const QString& value)
{
    return rec::bracketedName(column) + QLatin1Char('=') + rec::quotedText(value);
}

QString LibraryExpressions::sort(const QString& column)
{
    return rec::bracketedName(column);
}

// Inside a LIKE pattern a bracketed character stands for itself, so the
// wildcards and the opening bracket the user typed lose their special meaning.
QString LibraryExpressions::literalLikePattern(const QString& value)
{
    QString pattern;
    pattern.reserve(value.size() + 8);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\'':
            pattern += QLatin1String("''");
            break;
        case '*':
        case '%':
        case '_':
        case '[':
            pattern += QLatin1Char('[') + c + QLatin1Char(']');
            break;
        default:
            pattern += c;
        }
    }
    return pattern;
}
