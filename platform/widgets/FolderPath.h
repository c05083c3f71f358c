// Turns what callers hand to the folder and file lists (a folder path, relative or
// absolute) into one clean absolute folder path. Paths are bytes here, as the
// file system knows them.
#pragma once

#include <QByteArray>

namespace wdg::FolderPath {

// Relative paths are taken from `current` (the working folder when empty); "." and
// ".." are resolved by name. An empty text raises rec::Error PathNotFound. The
// folder itself is not checked here.
QByteArray resolve(const QByteArray& text, const QByteArray& current);

// folder + "/" + name, without doubling the separator of "/".
QByteArray join(const QByteArray& folder, const QByteArray& name);

} // namespace wdg::FolderPath
