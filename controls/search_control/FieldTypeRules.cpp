/*
 * Sorts a field's numeric type code using fixed lists and ranges. Codes in the text list are
 * matched as strings, and the other listed codes are written as they are under the Integer class.
 * Any other code has no class. Separate lists pick out date codes and choose the key filter for
 * typing in the field.
 */
#include "FieldTypeRules.h"

#include <algorithm>
#include <array>

namespace FieldTypeRules {

namespace {

constexpr std::array TextTypes { 8, 129, 130, 200, 201, 202, 203 };
constexpr std::array DateTypes { 7, 133, 134, 135 };
constexpr std::array IntegerKeyTypes { 2, 3, 16, 17, 18, 19, 20, 21, 131 };
constexpr std::array DecimalKeyTypes { 4, 5, 6, 14 };

// A linear search; the lists are short.
template <std::size_t N> bool isOneOf(int code, const std::array<int, N>& codes)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// Numbers, dates, Booleans, decimals, binaries and GUIDs, and the other
// non-text codes a field may carry.
bool isWrittenAsIs(int code)
{
    return (code >= 2 && code <= 7) || (code >= 9 && code <= 14) || (code >= 16 && code <= 21)
        || code == 64 || code == 72 || code == 128 || (code >= 131 && code <= 136) || code == 138
        || code == 139 || code == 204 || code == 205;
}

} // namespace

std::optional<SearchExpressions::ValueClass> valueClassOf(int typeCode)
{
    // No text code falls in the written-as-is ranges, so the order of these checks changes
    // nothing. Every date code does fall in those ranges, so date fields get the Integer class;
    // isDateType tells them apart.
    if (isOneOf(typeCode, TextTypes))
        return SearchExpressions::ValueClass::String;
    if (isWrittenAsIs(typeCode))
        return SearchExpressions::ValueClass::Integer;
    return std::nullopt;
}

bool isDateType(int typeCode)
{
    return isOneOf(typeCode, DateTypes);
}

KeyFilter keyFilterOf(int typeCode)
{
    // The integer and decimal lists share no code, and codes in neither list get no filter.
    if (isOneOf(typeCode, IntegerKeyTypes))
        return KeyFilter::Number;
    if (isOneOf(typeCode, DecimalKeyTypes))
        return KeyFilter::Decimal;
    return KeyFilter::None;
}

} // namespace FieldTypeRules
