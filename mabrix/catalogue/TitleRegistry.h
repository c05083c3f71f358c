// The library's disc titles: whether one is catalogued already, registering a
// new one, and the key-to-title list the grid shows in place of disc keys.
// Titles travel as bound parameters, never inside the statement text.
#pragma once

#include "widgets/ColumnValueList.h"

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

// Every disc's key with its title, in table order.
wdg::KeyTextList keyedTitles(rec::Connection& connection);

// The titles already known followed by those registered since (by this program
// or another), read in one query of the keys above the largest known one.
wdg::KeyTextList withNewerTitles(rec::Connection& connection, const wdg::KeyTextList& known);

} // namespace TitleRegistry
