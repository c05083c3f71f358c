// Reads a date written as text: ISO forms, the month-first form of date literals
// (#3/1/2024#) and the user's own short and long date formats.
#pragma once

#include <QDateTime>
#include <QString>

namespace rec {

// An invalid QDateTime when the text is no date in any of these forms.
QDateTime dateFromText(const QString& text);

} // namespace rec
