// The made-up names that fill the benchmarks' libraries: short lowercase words,
// and folder paths shaped like a disc's ("D:\WORD\WORD"). The same generator state
// gives the same names, so a library made again holds the same rows.
#pragma once

#include <QString>
#include <QStringList>
#include <random>

namespace bench {

QString randomWord(std::mt19937& random, int minLength, int maxLength);

QStringList randomFolders(std::mt19937& random, int count);

} // namespace bench
