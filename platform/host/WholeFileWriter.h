// Replaces a settings or registration file whole: the new content goes to a
// temporary file that takes the old one's place only once every byte has
// reached the disk, so a full disk leaves the old file as it was and is
// reported, never taken for a success.
#pragma once

#include <QByteArray>
#include <QString>

namespace host {

class WholeFileWriter
{
public:
    // False, with *error giving the system's reason, when the file could not be
    // written; the old file is then untouched.
    static bool write(const QString& path, const QByteArray& content, QString* error);
};

} // namespace host
