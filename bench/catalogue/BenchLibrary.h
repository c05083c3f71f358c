// Libraries and anchors for the cataloguing benchmarks: empty and large library
// files, a text dump of what a run recorded, and the time plocate's indexer
// takes over the same tree.
#pragma once

#include "RunTimes.h"

#include <QString>
#include <optional>

namespace rec {
class Connection;
}

namespace BenchLibrary {

// A new empty library file in folder; throws std::runtime_error when it cannot be made.
QString createEmpty(const QString& folder);

// A copy, in folder, of a library of rows Softwares rows over 500 discs (made once
// in the benchmark data folder and kept).
QString copyOfLarge(long rows, const QString& folder);

// Writes every Softwares row, by key, one tab-separated line each, to file.
void dump(rec::Connection& library, const QString& file);

// The time of one run of `updatedb -l 0 -U tree -o DB` into a new database; none
// when updatedb is not installed or fails.
std::optional<bench::RunTime> updatedbTime(const QString& tree);

// A connection text that reaches the library file through unixODBC and the SQLite
// ODBC driver (empty when that driver is not installed).
QString odbcConnectionText(const QString& library);

} // namespace BenchLibrary
