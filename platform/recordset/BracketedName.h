// Reads a field name written in square brackets, where "]]" stands for one "]"
// so that any column name can be written. Shared by criteria and sort texts.
#pragma once

#include <QString>

namespace rec {

struct BracketedName
{
    QString name;
    qsizetype end = -1; // index just past the closing bracket; -1 when it has none
};

// open: index of the opening '['.
BracketedName readBracketedName(const QString& text, qsizetype open);

} // namespace rec
