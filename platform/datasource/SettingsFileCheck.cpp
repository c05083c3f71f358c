/*
 * Decides from stat alone, without opening the file, whether a settings file may be read: a
 * missing path passes as empty, while any other stat failure, a non-regular file or one above
 * maxBytes returns a sentence.
 */
#include "SettingsFileCheck.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace ds::SettingsFileCheck {

QString problem(const QString& path, qint64 maxBytes)
{
    struct stat status
    {
    };
    const auto refused = [&path](const QString& why) {
        return QStringLiteral("The file %1 cannot be read: %2.").arg(path, why);
    };
    if (::stat(QFile::encodeName(path).constData(), &status) != 0) {
        // ENOTDIR covers a path whose folder part is a file, which is missing too.
        if (errno == ENOENT || errno == ENOTDIR)
            return {};
        return refused(QString::fromLocal8Bit(std::strerror(errno)));
    }
    if (!S_ISREG(status.st_mode))
        return refused(QStringLiteral("it is not a regular file"));
    if (status.st_size > maxBytes)
        return refused(QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
    return {};
}

} // namespace ds::SettingsFileCheck
