#include "FileName.h"

#include <QUtf8StringView>
#include <algorithm>
#include <cstring>

namespace wdg::FileName {

namespace {

// Length of the well-formed UTF-8 sequence starting at bytes[at], or 0 when the
// bytes there are not one (stray continuation byte, overlong form, surrogate,
// beyond U+10FFFF, cut short).
qsizetype sequenceLength(const unsigned char* bytes, qsizetype size, qsizetype at)
{
    const unsigned char lead = bytes[at];
    qsizetype length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // overlong
        else if (lead == 0xED)
            high = 0x9F; // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90; // overlong
        else if (lead == 0xF4)
            high = 0x8F; // beyond U+10FFFF
    } else {
        return 0;
    }
    if (at + length > size)
        return 0;
    if (bytes[at + 1] < low || bytes[at + 1] > high)
        return 0;
    for (qsizetype next = 2; next < length; ++next) {
        if (bytes[at + next] < 0x80 || bytes[at + next] > 0xBF)
            return 0;
    }
    return length;
}

} // namespace

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return uchar(byte) < 0x80; });
}

QString decode(const QByteArray& bytes)
{
    // Most names are ASCII.
    if (isAscii(bytes))
        return QString::fromLatin1(bytes);
    if (QUtf8StringView(bytes).isValidUtf8())
        return QString::fromUtf8(bytes);
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.constData());
    const qsizetype size = bytes.size();
    QString text;
    text.reserve(size);
    qsizetype at = 0;
    while (at < size) {
        if (data[at] < 0x80) {
            text.append(QChar(data[at]));
            ++at;
            continue;
        }
        const qsizetype length = sequenceLength(data, size, at);
        if (length == 0) {
            text.append(QChar(data[at])); // Latin-1: the byte is the code point
            ++at;
            continue;
        }
        text.append(QString::fromUtf8(bytes.constData() + at, length));
        at += length;
    }
    return text;
}

QString decode(const char* bytes)
{
    return decode(QByteArray::fromRawData(bytes, qsizetype(std::strlen(bytes))));
}

QByteArray encode(const QString& text)
{
    return text.toUtf8();
}

} // namespace wdg::FileName
