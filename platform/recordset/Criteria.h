// The parsed form of a filter or find text: comparisons of a field with a value,
// joined by AND and OR.
#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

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

struct CriteriaNode
{
    enum class Kind { And, Or, Compare };
    Kind kind = Kind::Compare;
    std::unique_ptr<CriteriaNode> left; // And, Or
    std::unique_ptr<CriteriaNode> right;
    QString field; // Compare
    qsizetype fieldPosition = 0; // 1-based place of the field name in the text, for messages
    CompareOp op = CompareOp::Equal;
    Literal value;
};

} // namespace rec
