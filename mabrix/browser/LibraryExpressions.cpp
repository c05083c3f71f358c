#include "LibraryExpressions.h"

QString LibraryExpressions::findCriterion(const QString& column, const QString& value)
{
    return bracketedColumn(column) + QStringLiteral(" LIKE '*") + literalLikePattern(value)
        + QStringLiteral("*'");
}

QString LibraryExpressions::filter(const QString& column, const QString& value)
{
    return bracketedColumn(column) + QStringLiteral("='") + quotedText(value) + QLatin1Char('\'');
}

QString LibraryExpressions::sort(const QString& column)
{
    return bracketedColumn(column);
}

QString LibraryExpressions::bracketedColumn(const QString& column)
{
    QString name = column;
    name.replace(QLatin1Char(']'), QLatin1String("]]"));
    return QLatin1Char('[') + name + QLatin1Char(']');
}

QString LibraryExpressions::quotedText(const QString& value)
{
    QString text = value;
    text.replace(QLatin1Char('\''), QLatin1String("''"));
    return text;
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
