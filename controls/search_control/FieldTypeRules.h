// What the search control makes of a field's data type code: how its values are
// written into a criterion, whether the date picker edits them, and which key
// filter the value box applies.
#pragma once

#include "SearchExpressions.h"

#include <optional>

namespace FieldTypeRules {

// Integer for numbers, dates, Booleans, binaries and GUIDs, String for the text
// types; no class for any other code (the class in use then stays).
std::optional<SearchExpressions::ValueClass> valueClassOf(int typeCode);

bool isDateType(int typeCode);

enum class KeyFilter { None, Number, Decimal };
KeyFilter keyFilterOf(int typeCode);

} // namespace FieldTypeRules
