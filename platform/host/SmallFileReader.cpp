/*
 * Reads a file into memory only when it is a regular file no larger than maxBytes; otherwise it
 * returns nothing and puts the reason in the optional error string. The descriptor is closed by a
 * scoped guard on every return. The size from fstat sets the first buffer, and the read loop still
 * enforces the limit in case the file grows.
 */
#include "SmallFileReader.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

std::optional<QByteArray> refuse(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

QString systemReason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

} // namespace

std::optional<QByteArray> SmallFileReader::read(
    const QString& path, qint64 maxBytes, QString* error)
{
    // Not blocking: opening a pipe for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(error, systemReason());
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer { fd };

    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return refuse(error, systemReason());
    // Checked on the opened descriptor, so it applies to the very file that is read.
    if (!S_ISREG(status.st_mode))
        return refuse(error, QStringLiteral("it is not a regular file"));
    if (status.st_size > maxBytes)
        return refuse(error, QStringLiteral("it is larger than %1 bytes").arg(maxBytes));

    // The file may grow while it is read; one byte past the limit tells.
    QByteArray bytes(qsizetype(status.st_size) + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > maxBytes)
                return refuse(error, QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
            // Growth is capped at maxBytes + 1. With maxBytes 100 and a file that was 10 bytes at
            // fstat but has grown, the 11-byte buffer fills and becomes 101 bytes; filling that as
            // well triggers the refusal above.
            bytes.resize(qsizetype(std::min<qint64>(maxBytes + 1, qint64(filled) * 2 + 4096)));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, size_t(bytes.size() - filled));
        if (got < 0) {
            // A read interrupted by a signal is retried.
            if (errno == EINTR)
                continue;
            return refuse(error, systemReason());
        }
        // End of file.
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > maxBytes)
        return refuse(error, QStringLiteral("it is larger than %1 bytes").arg(maxBytes));
    bytes.truncate(filled);
    return bytes;
}

} // namespace host
