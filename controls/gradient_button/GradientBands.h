// The 256 horizontal bands of the gradient button's surface. The colours are
// interpolated on the packed 0x00BBGGRR value as one integer, so carries and
// borrows pass from one channel into the next.
#pragma once

#include "host/OleColor.h"

#include <array>

class QPainter;
class QRect;
class QSize;

class GradientBands
{
public:
    static constexpr int Count = 256;

    // Red, green and blue of a colour number, each (color / 256^k) mod 256 with
    // division truncating towards zero and the remainder taking the sign of the
    // dividend.
    static void SplitColor(qint32 color, qint16* red, qint16* green, qint16* blue);

    // (stop - start) / 255 rounded to the nearest integer, halves to even.
    static qint32 step(host::OleColor start, host::OleColor stop);

    // Band i is start + i * step, held within 0 ... 0xFFFFFF (black and white).
    static std::array<host::OleColor, Count> colours(host::OleColor start, host::OleColor stop);

    // Paints the bands onto a surface of the given size, which spans a 256 × 256 grid:
    // first a box (0, 0)-(255, 255) in the stop colour, then band i over
    // (0, i)-(255, i + 1), boxes including both corners. Both colours 0 paints nothing.
    static void paint(QPainter& painter, QSize size, host::OleColor start, host::OleColor stop);
    // The part of a surface of that size that the bands cover: the whole height and
    // the columns up to 255/256 of the width, that one included.
    static QRect paintedArea(QSize size);

private:
    static qint64 packed(host::OleColor color);
};
