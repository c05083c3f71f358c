// The parsed form of a filter or find text: comparisons of a field with a value,
// joined by AND and OR.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace rec {

enum class CompareOp { Equal, NotEqual, Less, Greater, LessOrEqual, GreaterOrEqual, Like };

struct Literal
{
    enum class Kind { Text, Number, Date, Null };
    Kind kind = Kind::Null;
    QString text; // as written (quotes removed) for Text; the source text otherwise
    double number = 0; // Number
    QDateTime date; // Date
};

// A chain "a AND b AND c" is one And node with three terms rather than a tree
// as deep as the chain, so walking it needs no deeper recursion than the
// nesting of parentheses, which the parser bounds.
struct CriteriaNode
{
    enum class Kind { And, Or, Compare };
    Kind kind = Kind::Compare;
    std::vector<std::unique_ptr<CriteriaNode>> terms; // And, Or: two or more
    QString field; // Compare
    qsizetype fieldPosition = 0; // 1-based place of the field name in the text, for messages
    CompareOp op = CompareOp::Equal;
    Literal value;
};

} // namespace rec
