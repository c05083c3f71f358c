// A filter or find text compiled against the columns of a RowTable: tells whether a
// row passes. Each comparison is specialised for the column's storage, so testing
// a million rows touches only the cells it needs and makes no variants.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

namespace rec {

class RowTable;
struct CriteriaNode;

class RowPredicate
{
public:
    virtual ~RowPredicate() = default;
    virtual bool matches(uint32_t row) const = 0;

    // Parses and compiles; what names the text in error messages ("Filter", "Find criteria").
    static std::unique_ptr<RowPredicate> compile(
        const QString& text, const QString& what, const RowTable& table);
};

} // namespace rec
