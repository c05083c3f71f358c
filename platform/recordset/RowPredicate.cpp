/*
 * Turns parsed criteria into a tree of RowPredicate objects that answer each comparison by reading
 * a column's storage directly. compile parses the text, and compileNode recurses through it. A
 * comparison becomes a predicate chosen by the column's storage kind and the literal's kind. AND
 * and OR nodes become a ChainPredicate whose terms are sorted by their estimated cost per row.
 * Predicates hold references to their ColumnData, so the table must outlive them. A literal that
 * cannot be read as the column's kind either falls back to VariantPredicate or throws
 * InvalidExpression.
 */
#include "RowPredicate.h"

#include "CriteriaParser.h"
#include "DateText.h"
#include "Enums.h"
#include "Error.h"
#include "LikePattern.h"
#include "RowTable.h"
#include "TextFold.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

namespace rec {

namespace {

// Maps a three-way result onto the operator. Like never reaches here, because compileComparison
// sends it to the pattern predicates first, so it falls through to false.
bool orderHolds(CompareOp op, int comparison)
{
    switch (op) {
    case CompareOp::Equal:
        return comparison == 0;
    case CompareOp::NotEqual:
        return comparison != 0;
    case CompareOp::Less:
        return comparison < 0;
    case CompareOp::Greater:
        return comparison > 0;
    case CompareOp::LessOrEqual:
        return comparison <= 0;
    case CompareOp::GreaterOrEqual:
        return comparison >= 0;
    case CompareOp::Like:
        break;
    }
    return false;
}

// Uses only operator<. For doubles this means a NaN on either side gives 0, which reads as equal.
template <typename T> int threeWay(T a, T b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

using Predicates = std::vector<std::unique_ptr<RowPredicate>>;

// AND stops at the first term that fails, OR at the first that passes; either
// answer is then the result, and the other one when no term stops the chain.
class ChainPredicate : public RowPredicate
{
public:
    ChainPredicate(Predicates terms, bool decisive)
        : terms_(std::move(terms))
        , decisive_(decisive)
    { }
    // For AND (decisive_ false) with terms giving true then false, the second term returns false
    // at once. If every term gives true, the loop ends and !false is returned. An empty chain
    // gives true for AND and false for OR.
    bool matches(uint32_t row) const override
    {
        for (const auto& term : terms_) {
            if (term->matches(row) == decisive_)
                return decisive_;
        }
        return !decisive_;
    }

private:
    Predicates terms_;
    bool decisive_; // false for AND, true for OR
};

class NullPredicate : public RowPredicate
{
public:
    NullPredicate(const ColumnData& column, bool wantNull)
        : column_(column)
        , wantNull_(wantNull)
    { }
    // wantNull is true only for "= NULL". Every other operator against NULL, "<>" and "<"
    // included, matches the non-null cells.
    bool matches(uint32_t row) const override { return column_.isNull(row) == wantNull_; }

private:
    const ColumnData& column_;
    bool wantNull_;
};

class TextLikePredicate : public RowPredicate
{
public:
    TextLikePredicate(const ColumnData& column, const QString& pattern)
        : column_(column)
        , pattern_(pattern)
    { }
    bool matches(uint32_t row) const override
    {
        if (column_.isNull(row))
            return false;
        return pattern_.matches(column_.pool(), column_.textId(row));
    }

private:
    const ColumnData& column_;
    LikePattern pattern_;
};

// LIKE on a column whose rows share their texts (paths): each text is tested once
// when the predicate is made, and the rows look their answer up. Texts added
// later (edits) are tested as their rows come.
class SharedTextLikePredicate : public RowPredicate
{
public:
    // Worth it when each text serves at least this many rows, on average.
    static constexpr uint64_t RowsPerText = 4;

    SharedTextLikePredicate(const ColumnData& column, const QString& pattern)
        : column_(column)
        , pattern_(pattern)
    {
        const TextPool& pool = column.pool();
        // Tests every text already in the pool once, so that matches() is an array read for the
        // rows that use them.
        byText_.resize(pool.size());
        for (uint32_t id = 0; id < pool.size(); ++id)
            byText_[id] = pattern_.matches(pool, id);
    }
    bool matches(uint32_t row) const override
    {
        if (column_.isNull(row))
            return false;
        const uint32_t id = column_.textId(row);
        // An id past the table built at construction belongs to a text added later, and is tested
        // against the pattern on each call.
        if (id < byText_.size())
            return byText_[id];
        return pattern_.matches(column_.pool(), id);
    }

private:
    const ColumnData& column_;
    LikePattern pattern_;
    std::vector<uint8_t> byText_; // 1 where the text of that id matches
};

class TextComparePredicate : public RowPredicate
{
public:
    TextComparePredicate(const ColumnData& column, CompareOp op, const QString& value)
        : column_(column)
        , op_(op)
        , folded_(foldedUtf8(value.toUtf8()))
    { }
    bool matches(uint32_t row) const override
    {
        if (column_.isNull(row))
            return false;
        const uint32_t id = column_.textId(row);
        const QByteArrayView text = column_.pool().at(id);
        int comparison;
        // An ASCII text keeps its length when lowered. So for = and <>, a length different from
        // the folded literal settles the answer without comparing bytes. For example, "Rock"
        // against folded "pop" gives false for = and true for <>.
        if (column_.pool().isAscii(id)) {
            if ((op_ == CompareOp::Equal || op_ == CompareOp::NotEqual)
                && text.size() != folded_.size())
                return op_ == CompareOp::NotEqual;
            comparison = compareLoweredTo(text, folded_);
        } else {
            // A non-ASCII text is folded into a new array on every row, which makes it the slow
            // path of this predicate.
            const QByteArray folded = foldedUtf8(text);
            comparison = compareLoweredTo(folded, folded_);
        }
        return orderHolds(op_, comparison);
    }

private:
    const ColumnData& column_;
    CompareOp op_;
    QByteArray folded_;
};

class IntegerPredicate : public RowPredicate
{
public:
    IntegerPredicate(const ColumnData& column, CompareOp op, double value)
        : column_(column)
        , op_(op)
        , value_(value)
    { }
    bool matches(uint32_t row) const override
    {
        // The cell is compared as a double, so a fractional literal works: cell 2 against 2.5
        // gives -1, and Less holds.
        return !column_.isNull(row)
            && orderHolds(op_, threeWay(double(column_.integer(row)), value_));
    }

private:
    const ColumnData& column_;
    CompareOp op_;
    double value_;
};

class BooleanPredicate : public RowPredicate
{
public:
    BooleanPredicate(const ColumnData& column, CompareOp op, bool value)
        : column_(column)
        , op_(op)
        , value_(value)
    { }
    // Any nonzero cell counts as True. For example, cell 1 against value false gives threeWay(-1,
    // 0) = -1, so Less holds and Greater does not.
    bool matches(uint32_t row) const override
    {
        // True sorts before False, as -1 before 0.
        return !column_.isNull(row)
            && orderHolds(op_, threeWay(column_.integer(row) != 0 ? -1 : 0, value_ ? -1 : 0));
    }

private:
    const ColumnData& column_;
    CompareOp op_;
    bool value_;
};

class RealPredicate : public RowPredicate
{
public:
    RealPredicate(const ColumnData& column, CompareOp op, double value)
        : column_(column)
        , op_(op)
        , value_(value)
    { }
    bool matches(uint32_t row) const override
    {
        return !column_.isNull(row) && orderHolds(op_, threeWay(column_.real(row), value_));
    }

private:
    const ColumnData& column_;
    CompareOp op_;
    double value_;
};

// LIKE on a column that is not text matches the cell's text form.
class FormattedLikePredicate : public RowPredicate
{
public:
    FormattedLikePredicate(const ColumnData& column, const QString& pattern)
        : column_(column)
        , pattern_(pattern)
    { }
    bool matches(uint32_t row) const override
    {
        if (column_.isNull(row))
            return false;
        // Plain integers are formatted without a variant. 24 bytes hold any 64-bit value with its
        // sign. Booleans take the variant path below, so they match by their text form.
        if (column_.kind() == StorageKind::Integer && column_.type() != TypeBoolean) {
            char buffer[24];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, column_.integer(row));
            return pattern_.matches(QByteArrayView(buffer, result.ptr - buffer), true);
        }
        const QByteArray text = column_.value(row).toString().toUtf8();
        return pattern_.matches(text, false);
    }

private:
    const ColumnData& column_;
    LikePattern pattern_;
};

// Comparison through the cell's variant: dates, and values that do not convert to
// the column's kind (compared as texts).
class VariantPredicate : public RowPredicate
{
public:
    VariantPredicate(const ColumnData& column, CompareOp op, const Literal& value)
        : column_(column)
        , op_(op)
        , value_(value)
        , date_(value.kind == Literal::Kind::Date ? value.date : dateFromText(value.text))
        , literal_(value.text.toUtf8())
    { }
    // Tries three ways in order. Dates are compared when either side is a date and both sides are
    // valid. Numbers are compared when the literal is a number and the cell converts. Otherwise
    // folded texts are compared. For example, a cell reading "12" against the Number literal 9
    // converts and gives Greater.
    bool matches(uint32_t row) const override
    {
        if (column_.isNull(row))
            return false;
        const QVariant cell = column_.value(row);
        if (value_.kind == Literal::Kind::Date || cell.typeId() == QMetaType::QDateTime
            || cell.typeId() == QMetaType::QDate) {
            const QDateTime left = cell.toDateTime();
            if (left.isValid() && date_.isValid())
                return orderHolds(op_, threeWay(left, date_));
        }
        if (value_.kind == Literal::Kind::Number) {
            bool ok = false;
            const double number = cell.toDouble(&ok);
            if (ok)
                return orderHolds(op_, threeWay(number, value_.number));
        }
        const QByteArray text = cell.toString().toUtf8();
        return orderHolds(op_, compareFolded(text, false, literal_, false));
    }

private:
    const ColumnData& column_;
    CompareOp op_;
    Literal value_;
    QDateTime date_;
    QByteArray literal_;
};

// A Number literal is used as it is. A Text literal is trimmed and parsed, so " 42 " gives 42. Any
// other kind, or unparsable text, gives nothing.
std::optional<double> numberOf(const Literal& value)
{
    if (value.kind == Literal::Kind::Number)
        return value.number;
    if (value.kind == Literal::Kind::Text) {
        bool ok = false;
        const double number = value.text.trimmed().toDouble(&ok);
        if (ok)
            return number;
    }
    return std::nullopt;
}

// Accepts "true" and "false" in any case, and "-1" and "0". Failing those, it accepts any number,
// read as nonzero-is-true, so "2" gives true. "yes" gives nothing.
std::optional<bool> booleanOf(const Literal& value)
{
    if (value.kind == Literal::Kind::Text) {
        const QString text = value.text.trimmed();
        if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
            || text == QLatin1String("-1"))
            return true;
        if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0
            || text == QLatin1String("0"))
            return false;
    }
    if (const auto number = numberOf(value))
        return *number != 0;
    return std::nullopt;
}

// A text that does not read as a value of the field's kind cannot be compared with it.
[[noreturn]] void throwMismatch(
    const CriteriaNode& node, const QString& what, const char* fieldHolds, const char* literalIsNot)
{
    throw Error(Error::InvalidExpression,
        QStringLiteral("%1 is not valid at position %2: field '%3' holds %4, and '%5' is not %6.")
            .arg(what)
            .arg(node.fieldPosition)
            .arg(node.field.trimmed(), QLatin1String(fieldHolds), node.value.text,
                QLatin1String(literalIsNot)));
}

// What a term costs per row, roughly, so that AND and OR try the cheap terms first.
enum Cost : int {
    CostFlag = 1, // a null bit or a number in an array
    CostText = 4, // a text compared in place
    CostPattern = 16, // a text searched for a pattern
    CostVariant = 64, // a value converted or formatted first
};

// A predicate with its cost, which compileNode uses to order the terms of a chain.
struct Compiled
{
    std::unique_ptr<RowPredicate> predicate;
    int cost;
};

Compiled compileComparison(const CriteriaNode& node, const QString& what, const RowTable& table)
{
    // The name is trimmed before lookup, and indexOf compares names without regard to case.
    const int index = table.indexOf(node.field.trimmed());
    if (index < 0)
        throw Error(Error::InvalidExpression,
            QStringLiteral("%1 is not valid at position %2: there is no field named '%3'.")
                .arg(what)
                .arg(node.fieldPosition)
                .arg(node.field));
    const ColumnData& column = table.column(index);
    const Literal& value = node.value;
    if (value.kind == Literal::Kind::Null)
        return { std::make_unique<NullPredicate>(column, node.op == CompareOp::Equal), CostFlag };
    if (node.op == CompareOp::Like) {
        if (column.kind() == StorageKind::Text) {
            // Chooses the shared table when the rows are at least four times the texts. For
            // example, 1,000 texts and 4,000 rows qualify. The product is taken in 64 bits so that
            // it cannot overflow. The lookup then costs as little as a flag.
            if (uint64_t(column.pool().size()) * SharedTextLikePredicate::RowsPerText
                <= table.rowCount())
                return { std::make_unique<SharedTextLikePredicate>(column, value.text), CostFlag };
            return { std::make_unique<TextLikePredicate>(column, value.text), CostPattern };
        }
        return { std::make_unique<FormattedLikePredicate>(column, value.text), CostVariant };
    }
    switch (column.kind()) {
    case StorageKind::Text:
        // A date literal against a text column falls through to the variant comparison.
        if (value.kind != Literal::Kind::Date)
            return { std::make_unique<TextComparePredicate>(column, node.op, value.text),
                CostText };
        break;
    case StorageKind::Integer:
        if (column.type() == TypeBoolean) {
            // A literal that does not read as a boolean does not throw here. It breaks out to the
            // variant comparison instead.
            if (const auto flag = booleanOf(value))
                return { std::make_unique<BooleanPredicate>(column, node.op, *flag), CostFlag };
        } else if (const auto number = numberOf(value)) {
            return { std::make_unique<IntegerPredicate>(column, node.op, *number), CostFlag };
        } else if (value.kind == Literal::Kind::Text) {
            // Only a Text literal that fails to parse is an error. Date literals fall through to
            // the variant comparison.
            throwMismatch(node, what, "numbers", "a number");
        }
        break;
    case StorageKind::Real:
        if (const auto number = numberOf(value))
            return { std::make_unique<RealPredicate>(column, node.op, *number), CostFlag };
        if (value.kind == Literal::Kind::Text)
            throwMismatch(node, what, "numbers", "a number");
        break;
    case StorageKind::Variant:
        // Only a date column compared with a text that does not parse as a date is rejected. Every
        // other variant case falls through.
        if (isDateType(column.type()) && value.kind == Literal::Kind::Text
            && !dateFromText(value.text).isValid())
            throwMismatch(node, what, "dates", "a date");
        break;
    }
    return { std::make_unique<VariantPredicate>(column, node.op, value), CostVariant };
}

// Every term answers true or false (a null cell fails its comparison) and changes
// nothing, so the terms of an AND or an OR may be tried in any order: the cheapest
// go first, and the costly ones run only for the rows those leave undecided.
Compiled compileNode(const CriteriaNode& node, const QString& what, const RowTable& table)
{
    if (node.kind == CriteriaNode::Kind::Compare)
        return compileComparison(node, what, table);
    std::vector<Compiled> compiled;
    compiled.reserve(node.terms.size());
    for (const auto& term : node.terms)
        compiled.push_back(compileNode(*term, what, table));
    // A stable sort keeps the written order among terms of equal cost.
    std::stable_sort(compiled.begin(), compiled.end(),
        [](const Compiled& a, const Compiled& b) { return a.cost < b.cost; });
    Predicates terms;
    terms.reserve(compiled.size());
    // A nested chain's cost is the sum of its terms' costs, so a parent chain orders it against
    // its siblings by that total.
    int cost = 0;
    for (Compiled& term : compiled) {
        terms.push_back(std::move(term.predicate));
        cost += term.cost;
    }
    return { std::make_unique<ChainPredicate>(
                 std::move(terms), node.kind == CriteriaNode::Kind::Or),
        cost };
}

} // namespace

// The total cost matters only for ordering inside compileNode, so only the predicate is returned.
std::unique_ptr<RowPredicate> RowPredicate::compile(
    const QString& text, const QString& what, const RowTable& table)
{
    const auto criteria = CriteriaParser::parse(text, what);
    return compileNode(*criteria, what, table).predicate;
}

} // namespace rec
