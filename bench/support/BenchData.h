// Where the benchmarks keep what is costly to make (large libraries, trees,
// exported files): $ZORVANT_BENCH_DATA_DIR when set, so that several builds share
// them, else the build folder's bench-data.
#pragma once

#include <QString>

namespace bench {

QString dataFolder();

// A file of that name in the data folder.
QString dataFile(const QString& name);

} // namespace bench
