// Which files of a disc are recorded, and under what name: the whole upper-cased
// file name (not its extension) ends in EXE, COM, BAT, TXT or NO.
#pragma once

#include <QString>
#include <QVariant>

namespace SoftwareFileRule {

bool matches(const QString& fileName);

// The name less its last four characters (Unicode characters, not UTF-16 units);
// a name shorter than that has no software name (a null value), a four-character
// name an empty one.
QVariant softwareName(const QString& fileName);

} // namespace SoftwareFileRule
