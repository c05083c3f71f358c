// The descriptors at the start of a disc image (from its 17th 2048-byte sector):
// which file systems it holds and the volume labels of the ISO 9660 ones. The
// UDF label lives in the UDF file system itself and is read there.
#pragma once

#include <QByteArrayView>
#include <QString>

struct VolumeDescriptors
{
    bool iso9660 = false; // a primary volume descriptor
    bool udf = false; // a UDF volume recognition descriptor (NSR02 or NSR03)
    QString isoLabel; // blanks trimmed
    QString jolietLabel; // blanks trimmed; empty without a Joliet descriptor
    qint64 isoBytes = 0; // the size the primary volume descriptor gives the volume

    // image: the image's bytes (or as many as are at hand from its start).
    static VolumeDescriptors read(QByteArrayView image);

    static constexpr qsizetype SectorBytes = 2048;
    static constexpr qsizetype FirstSector = 16;
};
