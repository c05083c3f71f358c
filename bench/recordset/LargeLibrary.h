// The library file the benchmarks read: one million Softwares rows shaped like a
// real catalogue (short mixed-case names, a few thousand folders over 500 discs).
#pragma once

#include <QString>

namespace bench {

constexpr long LargeLibraryRows = 1000000;

// Path of the file, created the first time it is asked for.
QString largeLibraryFile();

} // namespace bench
