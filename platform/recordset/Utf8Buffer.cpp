#include "Utf8Buffer.h"

#include <QStringEncoder>

namespace rec {

QByteArrayView Utf8Buffer::encode(QStringView text)
{
    // Stateless: a lone surrogate at the end is taken as broken, as toUtf8 takes
    // it, instead of being held for a next piece.
    QStringEncoder encoder(QStringEncoder::Utf8, QStringConverter::Flag::Stateless);
    const qsizetype room = encoder.requiredSpace(text.size());
    if (bytes_.size() < room)
        bytes_.resize(room);
    char* const start = bytes_.data();
    const char* const end = encoder.appendToBuffer(start, text);
    if (encoder.hasError()) {
        // A broken surrogate: toUtf8 writes '?' where the encoder writes U+FFFD.
        bytes_ = text.toUtf8();
        return bytes_;
    }
    return QByteArrayView(start, end - start);
}

} // namespace rec
