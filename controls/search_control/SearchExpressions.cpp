#include "SearchExpressions.h"

#include "recordset/CriteriaText.h"
#include <QStringList>
#include <algorithm>
#include <vector>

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
    QStringList conditions;
    QStringList connectors;
    for (qsizetype r = 0; r < count; ++r) {
        conditions.append(QStringLiteral("  ") + rowCondition(rows[r]) + QStringLiteral("      "));
        const QString connector = rows[r].condition.trimmed();
        connectors.append(r == count - 1 && connector == And ? QString() : connector);
    }
    // Each term is the AND of some rows' conditions, held as those rows in the
    // order their conditions are written. An "AND" carries the next row's term
    // into every other term, the terms changed so far included. A condition that
    // a term holds already selects nothing new when carried in again, so it is
    // written once: the text holds at most the square of the row count in
    // conditions, where writing every carried term out in full would grow it
    // about fivefold per row.
    std::vector<std::vector<qsizetype>> terms(static_cast<size_t>(count));
    for (qsizetype r = 0; r < count; ++r)
        terms[size_t(r)].push_back(r);
    for (qsizetype r = 0; r < count; ++r) {
        if (connectors[r] != And)
            continue;
        const std::vector<qsizetype> carried = terms[size_t(r + 1)];
        for (qsizetype j = 0; j < count; ++j) {
            if (j == r + 1)
                continue;
            std::vector<qsizetype>& term = terms[size_t(j)];
            for (qsizetype row : carried)
                if (std::find(term.begin(), term.end(), row) == term.end())
                    term.push_back(row);
        }
    }
    // The next row of an "AND" lives on in the others and is not joined on its own.
    QStringList joined;
    for (qsizetype r = 0; r < count; ++r) {
        const std::vector<qsizetype>& term = terms[size_t(r)];
        if (term.size() == 1) {
            joined.append(conditions[term.front()]);
        } else {
            QStringList parts;
            for (qsizetype row : term)
                parts.append(conditions[row]);
            joined.append(u'(' + parts.join(QStringLiteral(" AND ")) + u')');
        }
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
