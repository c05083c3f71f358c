// Sets up the navigator's find box for the kind of field chosen to search in: a
// number, currency, date, text or yes/no editor with the starting text, case, symbol
// and length that kind takes. A field type in none of the kinds leaves the box as is.
#pragma once

#include <QString>

class ZorText;

namespace FindFieldEditor {

enum class Kind { Number, Currency, Date, Text, Logical, Other };

Kind kindOf(int fieldType);
void configure(ZorText& box, const QString& fieldName, int fieldType, long definedSize);

} // namespace FindFieldEditor
