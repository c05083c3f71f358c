// A text's UTF-8 form, written into a buffer that is kept for the next text, so
// that converting many texts one after another allocates only when one is longer
// than any before it. The bytes are the ones QString::toUtf8 gives, and stay
// valid until the next encode.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

namespace rec {

class Utf8Buffer
{
public:
    QByteArrayView encode(QStringView text);

private:
    QByteArray bytes_;
};

} // namespace rec
