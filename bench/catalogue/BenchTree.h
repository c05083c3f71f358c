// The benchmark's disc: 100 top folders of 99 sub-folders each (10,000 folders),
// ten files in every folder, a mix of recorded and ignored names. Made once and
// reused, since making it costs far more than walking it.
#pragma once

#include <QString>

namespace BenchTree {

inline constexpr int TopFolders = 100;
inline constexpr int SubFoldersEach = 99;
inline constexpr int FilesPerFolder = 10;

// Creates the tree under root unless a complete one is there; returns the number
// of files, or -1 when the tree could not be made.
long ensure(const QString& root);

} // namespace BenchTree
