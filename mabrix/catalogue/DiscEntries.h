// The files of one disc that the library will record, in walk order. The walk
// gathers them before anything is written, so the library is locked only while
// the rows go in, never while a slow disc is read.
#pragma once

#include <QString>
#include <QVariant>
#include <vector>

struct DiscEntry
{
    QVariant softwareName; // as SoftwareFileRule::softwareName gives it (may be null)
    QString folder; // where the walk found it
};

using DiscEntries = std::vector<DiscEntry>;
