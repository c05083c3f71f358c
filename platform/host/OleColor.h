// Colour numbers as controls store them: 0x00BBGGRR for an explicit colour and
// 0x80000000 + n for system colour n, resolved through the application palette.
#pragma once

#include <QColor>
#include <QPalette>
#include <QtGlobal>

namespace host {

using OleColor = quint32;

class ColorValue
{
public:
    static constexpr OleColor SystemFlag = 0x80000000u;

    // Well-known system colour numbers.
    static constexpr OleColor WindowBackground = SystemFlag + 5;
    static constexpr OleColor WindowText = SystemFlag + 8;
    static constexpr OleColor InactiveBorder = SystemFlag + 11;
    static constexpr OleColor ButtonFace = SystemFlag + 15;
    static constexpr OleColor GrayText = SystemFlag + 17;
    static constexpr OleColor ButtonText = SystemFlag + 18;

    static bool isSystemColor(OleColor value) { return (value & SystemFlag) != 0; }
    static constexpr OleColor rgb(int red, int green, int blue)
    {
        return OleColor(red & 0xFF) | OleColor(green & 0xFF) << 8 | OleColor(blue & 0xFF) << 16;
    }

    // The actual colour; system colours come from the given palette (the
    // application's when none is given). Unknown system indices give black.
    static QColor toQColor(OleColor value);
    static QColor toQColor(OleColor value, const QPalette& palette);
    static OleColor fromQColor(const QColor& color);

    // An explicit colour for any value: system colours resolved, others kept.
    static OleColor toExplicit(OleColor value);

    // Form files and Qt's colour editors hold a QColor, which has no notion of a
    // system colour; there a system colour is its actual colour with an alpha of
    // FormSystemAlpha minus its index, so that it is shown as it looks and read back
    // as the same system colour. Colour numbers have no alpha, so an opaque colour is
    // always an explicit one.
    static constexpr int FormSystemAlpha = 254;
    static constexpr quint32 LastSystemIndex = 30;
    static QColor toFormColor(OleColor value);
    static OleColor fromFormColor(const QColor& color);
};

} // namespace host
