// Reads the folder tree of an ISO 9660 image through libarchive: Rock Ridge names
// where the image has them, else Joliet names, else the plain ISO 9660 names less
// their ";1" version. Names are read as UTF-8 whatever the program's locale.
#pragma once

#include <QtGlobal>

class ImageTree;

namespace IsoImageReader {

// fd: the image, open for reading at its start; imageBytes: its size.
void read(int fd, qint64 imageBytes, ImageTree& tree);

} // namespace IsoImageReader
