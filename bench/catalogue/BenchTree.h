// The benchmarks' discs: folder trees of chosen shape (top folders, each with
// sub-folders, the same number of files in every folder), with a mix of recorded
// and ignored names. Made once and reused, since making one costs far more than
// walking it.
#pragma once

#include <QString>

namespace BenchTree {

struct Shape
{
    const char* name; // folder name under the benchmark data folder
    int topFolders;
    int subFoldersEach;
    int filesPerFolder;

    long folders() const { return long(topFolders) * (subFoldersEach + 1); }
    long files() const { return folders() * filesPerFolder; }
};

// Where trees and the cataloguing benchmarks' libraries are kept: a folder in the
// benchmarks' shared data folder.
QString dataFolder();

// A 10,000-file disc (1,000 folders), as one Update brings.
inline constexpr Shape Disc10k { "disc-10k", 10, 99, 10 };
// 100,000 files in 10,000 folders.
inline constexpr Shape Tree100k { "tree-100k", 100, 99, 10 };
// 1,000,000 files in 50,000 folders.
inline constexpr Shape Tree1m { "tree-1m", 500, 99, 20 };

// The tree's folder under the benchmark data folder, made unless a complete one
// is there; empty when it could not be made.
QString ensure(const Shape& shape);

} // namespace BenchTree
