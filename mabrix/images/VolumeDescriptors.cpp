/*
 * Scans the volume descriptor sectors from FirstSector for an ISO 9660 primary descriptor, which
 * gives a label and the volume size. It also looks for a Joliet supplementary descriptor, which
 * gives a label, and for a UDF NSR descriptor. The scan stops at the first sector with an unknown
 * standard identifier, at the end of the bytes given, or after MostDescriptors sectors.
 */
#include "VolumeDescriptors.h"

#include <QtEndian>

namespace {

constexpr qsizetype LabelOffset = 40;
constexpr qsizetype LabelBytes = 32;
constexpr qsizetype EscapeOffset = 88;
constexpr qsizetype VolumeBlocksOffset = 80; // both-endian, little-endian half first
constexpr qsizetype BlockBytesOffset = 128; // the same
// Descriptors before the terminator; a real disc has a handful.
constexpr qsizetype MostDescriptors = 64;

bool isJoliet(QByteArrayView sector)
{
    const QByteArrayView escape = sector.sliced(EscapeOffset, 3);
    return escape == "%/@" || escape == "%/C" || escape == "%/E";
}

QString isoText(QByteArrayView field)
{
    return QString::fromLatin1(field).trimmed();
}

QString jolietText(QByteArrayView field)
{
    QString text;
    // The Joliet label is big-endian 16-bit units, taken two bytes at a time; an odd last byte is
    // ignored.
    for (qsizetype at = 0; at + 1 < field.size(); at += 2)
        text += QChar(char16_t((uchar(field[at]) << 8) | uchar(field[at + 1])));
    return text.trimmed();
}

} // namespace

VolumeDescriptors VolumeDescriptors::read(QByteArrayView image)
{
    VolumeDescriptors found;
    for (qsizetype index = 0; index < MostDescriptors; ++index) {
        const qsizetype start = (FirstSector + index) * SectorBytes;
        // A partial sector at the end of the bytes given ends the scan.
        if (start + SectorBytes > image.size())
            break;
        const QByteArrayView sector = image.sliced(start, SectorBytes);
        const QByteArrayView standard = sector.sliced(1, 5);
        const uchar type = uchar(sector[0]);
        if (standard == "CD001") {
            // Only the first primary descriptor is taken.
            if (type == 1 && !found.iso9660) {
                found.iso9660 = true;
                found.isoLabel = isoText(sector.sliced(LabelOffset, LabelBytes));
                // Blocks times block size, read from the little-endian halves: 1000 blocks of 2048
                // bytes give 2048000.
                found.isoBytes
                    = qint64(qFromLittleEndian<quint32>(sector.data() + VolumeBlocksOffset))
                    * qFromLittleEndian<quint16>(sector.data() + BlockBytesOffset);
            } else if (type == 2 && isJoliet(sector) && found.jolietLabel.isEmpty()) {
                found.jolietLabel = jolietText(sector.sliced(LabelOffset, LabelBytes));
            }
        } else if (standard == "NSR02" || standard == "NSR03") {
            found.udf = true;
        } else if (standard != "BEA01" && standard != "TEA01" && standard != "BOOT2"
            && standard != "CDW02") {
            break; // the end of the descriptors
        }
    }
    return found;
}
