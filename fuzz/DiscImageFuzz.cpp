// Feeds arbitrary bytes to the disc image reader as the part of an image after
// the 16 empty sectors every image starts with: each input must be read whole or
// refused with ImageError, never hang, read past the image or reach undefined
// behaviour.
#include "images/DiscImage.h"
#include "images/ImageError.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr qsizetype EmptySectorBytes = 16 * 2048;
    QByteArray image(EmptySectorBytes, '\0');
    image.append(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        DiscImage::openBytes(image, QStringLiteral("/fuzz/disc.iso"));
    } catch (const ImageError&) { }
    return 0;
}
