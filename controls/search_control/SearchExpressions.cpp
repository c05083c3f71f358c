#include "SearchExpressions.h"

#include "recordset/CriteriaText.h"
#include <QStringList>

namespace SearchExpressions {

namespace {

const QString And = QStringLiteral("AND");

// "[F] O 'V'" of a criteria row, its cells trimmed.
QString rowCondition(const CriteriaRow& row)
{
    return rec::bracketedName(row.field.trimmed()) + u' ' + row.op.trimmed() + u' '
        + rec::quotedText(row.value.trimmed());
}

} // namespace

QString individualCriterion(
    const QString& field, const QString& op, const QString& value, ValueClass valueClass)
{
    if (valueClass == ValueClass::Unset)
        return {};
    const QString written
        = valueClass == ValueClass::String ? value.trimmed() + u'*' : value.trimmed();
    return rec::bracketedName(field.trimmed()) + u' ' + op.trimmed() + u' '
        + rec::quotedText(written);
}

int firstIncompleteRow(const QList<CriteriaRow>& rows)
{
    for (int index = 0; index < rows.size(); ++index) {
        const CriteriaRow& row = rows[index];
        if (row.value.isEmpty() || row.op.isEmpty() || row.field.isEmpty())
            return index + 1;
    }
    return 0;
}

QString groupFilterExpression(const QList<CriteriaRow>& rows)
{
    const qsizetype count = rows.size();
    QStringList terms;
    QStringList connectors;
    for (qsizetype r = 0; r < count; ++r) {
        terms.append(QStringLiteral("  ") + rowCondition(rows[r]) + QStringLiteral("      "));
        const QString connector = rows[r].condition.trimmed();
        connectors.append(r == count - 1 && connector == And ? QString() : connector);
    }
    // Each "AND" carries the next row's term into every other term, the terms
    // changed so far included; the next row is then not joined on its own.
    for (qsizetype r = 0; r < count; ++r) {
        if (connectors[r] != And)
            continue;
        for (qsizetype j = 0; j < count; ++j)
            if (j != r + 1)
                terms[j] = u'(' + terms[j] + QStringLiteral(" AND ") + terms[r + 1] + u')';
    }
    QStringList joined;
    for (qsizetype r = 0; r < count; ++r) {
        joined.append(terms[r]);
        if (connectors[r] == And)
            ++r;
    }
    return joined.join(QStringLiteral(" OR "));
}

QString groupFindExpression(const QList<CriteriaRow>& rows)
{
    if (rows.isEmpty())
        return {};
    QString expression;
    for (const CriteriaRow& row : rows)
        expression += QStringLiteral("  ") + rowCondition(row) + QStringLiteral("       ")
            + row.condition.trimmed() + u' ';
    // Without a last connector only the blank after it goes, with one the
    // connector and the blanks before it.
    expression.chop(rows.last().condition.isEmpty() ? 4 : 8);
    return expression;
}

} // namespace SearchExpressions
