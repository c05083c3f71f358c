// Looks at a settings file before a reader that has no limits of its own
// (unixODBC's odbc.ini reader, QSettings) is let at it: only a regular file of
// sane size is fit, since a pipe would block the reader for good and a link to
// a device such as /dev/zero would have it read without end. The file itself is
// not opened, so looking cannot block either.
#pragma once

#include <QString>

namespace ds::SettingsFileCheck {

// Settings and data source files are a few kilobytes; this is far above any real one.
inline constexpr qint64 LargestFile = 1024 * 1024;

// Empty when the file is fit to read or does not exist (readers take a missing
// file as an empty one); otherwise a sentence naming the file and what is wrong.
QString problem(const QString& path, qint64 maxBytes = LargestFile);

} // namespace ds::SettingsFileCheck
