// The filter and find texts of the search control: one criterion typed by the
// user, and the combined texts of the criteria rows. Field names go in square
// brackets and values in single quotes; a "]" in a name is written "]]" and a
// "'" in a value "''", so whatever is typed is searched for literally.
#pragma once

#include <QList>
#include <QString>

namespace SearchExpressions {

// How a value for a field is written: "Integer" as it is, "String" with a
// trailing wildcard.
enum class ValueClass { Unset, Integer, String };

// One criteria row as its cells hold it, untrimmed.
struct CriteriaRow
{
    QString field;
    QString op;
    QString value;
    QString condition;
};

// "[F] O 'V'" or, for ValueClass::String, "[F] O 'V*'"; field, operator and value
// are trimmed. Unset gives an empty text.
QString individualCriterion(
    const QString& field, const QString& op, const QString& value, ValueClass valueClass);

// The first criteria row (counted from 1) with an empty field, operator or value
// cell, blanks counting as filled; 0 when every row is complete.
int firstIncompleteRow(const QList<CriteriaRow>& rows);

// Every row's condition joined by OR, except that a row ending in "AND" makes the
// next row's condition apply to each of the others; a trailing "AND" is ignored.
// A condition carried into a term that holds it already is not written again, so
// the text grows with the square of the rows at most.
QString groupFilterExpression(const QList<CriteriaRow>& rows);
// The rows' conditions joined by their connectors as entered, the last one's
// connector cut off.
QString groupFindExpression(const QList<CriteriaRow>& rows);

} // namespace SearchExpressions
