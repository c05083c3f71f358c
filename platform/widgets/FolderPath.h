// Turns what callers hand to the folder and file lists (a folder path, relative or
// absolute, or a drive designation) into one clean absolute folder path.
#pragma once

#include <QString>

namespace wdg::FolderPath {

// Relative paths are taken from `current`. A designation whose root folder is missing
// raises rec::Error DeviceUnavailable. The folder itself is not checked here.
QString resolve(const QString& text, const QString& current);

// folder + "/" + name, without doubling the separator of "/".
QString join(const QString& folder, const QString& name);

} // namespace wdg::FolderPath
