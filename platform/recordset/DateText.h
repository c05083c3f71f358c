// Reads a date written as text, in the three places texts meet dates: what a
// user typed (the short and long formats of the user's locale), a #...# literal
// of an expression (month first, as such literals always are), and a date kept
// as text by the database (ISO forms).
#pragma once

#include <QDateTime>
#include <QString>

namespace rec {

// Each returns an invalid QDateTime when the text is no date in any of its forms.

// A date as the user types it: the locale's short and long date formats (with or
// without a time), then the ISO forms. A two-digit year is read by the classic
// window: 00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999. Single-digit days
// and months are accepted where the format writes two.
QDateTime dateFromText(const QString& text);

// The inside of a #...# literal: the ISO forms and the month-first form
// (#12/25/2003#, #12/25/2003 14:30:00#), else whatever dateFromText reads.
QDateTime dateFromLiteral(const QString& text);

// A date the database holds as text: the ISO forms, and the month-first form
// of files written elsewhere. Never depends on the locale.
QDateTime dateFromStoredText(const QString& text);

} // namespace rec
