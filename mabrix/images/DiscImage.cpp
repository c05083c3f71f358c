/*
 * Opens a disc image as a drive, either from a file or from bytes copied into an anonymous memory
 * file, so that both paths reach readImage through a file descriptor. readImage reads the volume
 * descriptors from the image's first sectors and picks the UDF reader whenever a UDF descriptor is
 * present, else the ISO 9660 reader. It then finishes the tree and wraps it, with the label, as a
 * drive whose folders come from that tree. A scope guard closes each descriptor however the
 * reading ends.
 */
#include "DiscImage.h"

#include "ImageError.h"
#include "ImageTree.h"
#include "IsoImageReader.h"
#include "UdfImageReader.h"
#include "VolumeDescriptors.h"
#include "widgets/FileName.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

wdg::DriveInfo readImage(int fd, qint64 bytes, const QString& name, const QByteArray& root)
{
    // Only the sectors the descriptor scan can look at are read (FirstSector plus 64 more); a
    // smaller image is read whole.
    QByteArray start(std::min<qint64>(bytes,
                         (VolumeDescriptors::FirstSector + 64) * VolumeDescriptors::SectorBytes),
        Qt::Uninitialized);
    // A short read is refused like a failed one, since the descriptors would be cut.
    if (pread(fd, start.data(), size_t(start.size()), 0) != start.size())
        throw ImageError(
            name, QStringLiteral("it cannot be read (%1)").arg(qt_error_string(errno)));
    const VolumeDescriptors descriptors = VolumeDescriptors::read(start);
    if (!descriptors.udf && !descriptors.iso9660)
        throw ImageError(
            name, QStringLiteral("it holds neither an ISO 9660 nor a UDF file system"));

    auto tree = std::make_shared<ImageTree>(name, root, bytes);
    QString label;
    try {
        if (descriptors.udf) {
            label = UdfImageReader::read(fd, bytes, *tree);
        } else {
            IsoImageReader::read(fd, bytes, *tree);
            // A Joliet label, when there is one, is shown instead of the plain ISO 9660 label.
            label = descriptors.jolietLabel.isEmpty() ? descriptors.isoLabel
                                                      : descriptors.jolietLabel;
        }
        tree->finish();
    } catch (const ImageError& error) {
        // A shorter image than its volume says is the likelier cause of what failed.
        if (bytes >= descriptors.isoBytes)
            throw;
        throw ImageError(name,
            QStringLiteral("it is cut short, %1 of the %2 bytes its volume spans (%3)")
                .arg(bytes)
                .arg(descriptors.isoBytes)
                .arg(error.cause()));
    }
    wdg::DriveInfo drive = wdg::DriveInfo::fromNativeRoot(root, label);
    drive.folders = std::move(tree);
    return drive;
}

} // namespace

namespace DiscImage {

wdg::DriveInfo open(const QString& file)
{
    const QString name = QFileInfo(file).absoluteFilePath();
    // Not blocking: a FIFO in the image's place must not hang the opening.
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw ImageError(name, qt_error_string(errno));
    // The tree holds everything read, so the descriptor is closed on every return or throw,
    // including those from readImage.
    const auto close = qScopeGuard([fd] { ::close(fd); });
    struct stat status;
    if (fstat(fd, &status) != 0)
        throw ImageError(name, qt_error_string(errno));
    // Directories, devices and FIFOs are refused here, as their st_size is no image size.
    if (!S_ISREG(status.st_mode))
        throw ImageError(name, QStringLiteral("it is not a regular file"));
    return readImage(fd, qint64(status.st_size), name, QFile::encodeName(name));
}

wdg::DriveInfo openBytes(QByteArrayView bytes, const QString& name)
{
    const int fd = memfd_create("disc-image", MFD_CLOEXEC);
    if (fd < 0)
        throw ImageError(name, qt_error_string(errno));
    const auto close = qScopeGuard([fd] { ::close(fd); });
    // write may take fewer bytes than asked, so the loop goes on from where it stopped.
    for (qsizetype written = 0; written < bytes.size();) {
        const ssize_t step = write(fd, bytes.data() + written, size_t(bytes.size() - written));
        if (step < 0)
            throw ImageError(name, qt_error_string(errno));
        written += step;
    }
    // Writing left the offset at the end, and the ISO 9660 reader expects the descriptor to stand
    // at the image's start.
    lseek(fd, 0, SEEK_SET);
    return readImage(fd, bytes.size(), name, wdg::FileName::encode(name));
}

} // namespace DiscImage
