// The sub-folder and file names of one folder, each sorted the way the lists show
// them: letter case ignored, names that differ only in case ordered by their bytes.
// Symbolic links count as what they point to, except that links to folders are
// left out so that a walk of the tree cannot loop.
#pragma once

#include <QString>
#include <QStringList>

namespace wdg {

struct DirectoryListing
{
    QStringList folders;
    QStringList files; // regular files, hidden and read-only ones included

    // Raises rec::Error PathNotFound (missing, not a folder, not readable) or
    // DeviceUnavailable (the medium failed) when the folder cannot be read.
    static DirectoryListing read(const QString& folder);
};

} // namespace wdg
