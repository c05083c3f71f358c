// The key filters of the search control's boxes, on 16-bit character codes: a
// filter gives the code back to let the key through, or 0 to swallow it.
#pragma once

#include <QString>
#include <QtGlobal>

namespace SearchKeyFilters {

constexpr qint16 Backspace = 8;

// Digits and backspace always; "-" and "+" only while valueText (the value box's
// text, whichever box the key is for) is empty.
qint16 numberKey(qint16 key, const QString& valueText);
// Backspace and the letters A to Z and a to z.
qint16 letterKey(qint16 key);

// The number a box's text starts with (sign, digits, a decimal point and more
// digits, after leading blanks); 0 when it starts with none.
double leadingNumber(const QString& text);

} // namespace SearchKeyFilters
