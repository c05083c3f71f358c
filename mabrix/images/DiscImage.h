// Opens a disc image file (ISO 9660 or UDF) as a drive: its whole folder tree is
// read into memory, without mounting, and the drive's folders come from it. The
// image's own path takes the place of a mount path: the root folder's designation
// is "/path/disc.iso [LABEL]" and a folder's path "/path/disc.iso/FOLDER/SUB".
// The label is the UDF logical volume identifier, else the Joliet volume
// identifier, else the ISO 9660 one. A bridge image is read on its UDF side.
#pragma once

#include "widgets/DriveInfo.h"

#include <QString>

namespace DiscImage {

// Raises ImageError naming the image and the cause when it cannot be read whole.
wdg::DriveInfo open(const QString& file);

// The same from the image's bytes in memory (for checking the reader on made-up
// images); named as `name` in messages.
wdg::DriveInfo openBytes(QByteArrayView bytes, const QString& name);

} // namespace DiscImage
