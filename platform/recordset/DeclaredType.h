// Maps a column type as declared in a table definition ("VARCHAR(40)", "CURRENCY",
// "INTEGER") to a field type code and a defined size.
#pragma once

#include <QByteArrayView>

namespace rec {

struct DeclaredType
{
    int type = 0; // 0 when the declaration says nothing usable
    long definedSize = 0;
};

DeclaredType typeFromDeclaration(QByteArrayView declaration);

// How many bytes a value of a fixed-size type occupies; texts report their limit instead.
long fixedSizeOf(int type);

} // namespace rec
