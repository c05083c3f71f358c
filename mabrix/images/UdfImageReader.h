// Reads the folder tree and the logical volume label of a UDF image (DVD and
// Blu-ray images, and the UDF side of ISO/UDF bridge images) through libudfread,
// reading no block past the end of the image.
#pragma once

#include <QString>

class ImageTree;

namespace UdfImageReader {

// fd: the image, open for reading; imageBytes: its size. Returns the label.
QString read(int fd, qint64 imageBytes, ImageTree& tree);

} // namespace UdfImageReader
