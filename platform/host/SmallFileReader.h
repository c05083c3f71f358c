// Reads a whole settings or registration file with limits: only a regular file
// (links are followed) and only up to a size the caller names, so that a link
// to a device, a pipe or a huge file can neither block the reader nor make it
// grow without end.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace host {

class SmallFileReader
{
public:
    // The file's bytes, or nothing with *error saying why ("is not a regular
    // file", "is larger than N bytes", or the system's reason).
    static std::optional<QByteArray> read(const QString& path, qint64 maxBytes, QString* error);
};

} // namespace host
