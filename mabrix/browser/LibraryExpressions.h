// Builds the criterion, filter and sort texts that the library commands hand to
// the recordset. Every typed value is escaped so that it is matched literally and
// can never break out of its quotes or its brackets.
#pragma once

#include <QString>

class LibraryExpressions
{
public:
    // The column's text contains value anywhere.
    static QString findCriterion(const QString& column, const QString& value);
    // The column's text equals value.
    static QString filter(const QString& column, const QString& value);
    // Rows ordered by the column, ascending.
    static QString sort(const QString& column);

private:
    static QString literalLikePattern(const QString& value);
};
