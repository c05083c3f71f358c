// The library files the benchmarks read: Softwares rows shaped like a real
// catalogue (short mixed-case names, a few thousand folders, 2,000 files a disc).
#pragma once

#include <QString>

namespace bench {

constexpr long LargeLibraryRows = 1000000;
constexpr long HugeLibraryRows = 5000000;

// Path of the file with that many rows, created the first time it is asked for.
// The first rows are the same whatever the size.
QString largeLibraryFile(long rows = LargeLibraryRows);

} // namespace bench
