// The library files the benchmarks read: Softwares rows shaped like a real
// catalogue (short mixed-case names, 2,000 files a disc), each row in a folder
// drawn at random from a few thousand, so that paths repeat all over the table;
// or from a million, so that most rows of the first million bring a path not
// seen before (five million rows hold almost every one of them).
#pragma once

#include <QString>

namespace bench {

constexpr long LargeLibraryRows = 1000000;
constexpr long HugeLibraryRows = 5000000;

enum class PathShape { Repeated, Varied };

// Path of the file with that many rows, created the first time it is asked for.
// The first rows are the same whatever the size.
QString largeLibraryFile(long rows = LargeLibraryRows, PathShape paths = PathShape::Repeated);

// Benchmark arguments name the shape by number.
inline PathShape pathShape(long argument)
{
    return argument ? PathShape::Varied : PathShape::Repeated;
}

} // namespace bench
