// The library's disc titles: whether one is catalogued already, and registering
// a new one. Titles travel as bound parameters, never inside the statement text.
#pragma once

#include <QString>

namespace rec {
class Connection;
}

namespace TitleRegistry {

// True when a disc already bears exactly this title (no trimming, no case folding
// beyond what the engine's comparison does).
bool TitleExists(rec::Connection& connection, const QString& title);

// Inserts the title and returns the key the engine gave that row.
int registerTitle(rec::Connection& connection, const QString& title);

} // namespace TitleRegistry
