#include "GradientBands.h"

#include "host/NumberRounding.h"

#include <QPainter>
#include <algorithm>

void GradientBands::SplitColor(qint32 color, qint16* red, qint16* green, qint16* blue)
{
    *red = qint16(color % 256);
    *green = qint16((color / 256) % 256);
    *blue = qint16((color / 65536) % 256);
}

qint64 GradientBands::packed(host::OleColor color)
{
    // System colours are resolved first: their numbers carry no channels.
    qint16 red, green, blue;
    SplitColor(qint32(host::ColorValue::toExplicit(color)), &red, &green, &blue);
    return qint64(red) + 256 * qint64(green) + 65536 * qint64(blue);
}

qint32 GradientBands::step(host::OleColor start, host::OleColor stop)
{
    return qint32(host::roundHalfEven(double(packed(stop) - packed(start)) / 255.0));
}

std::array<host::OleColor, GradientBands::Count> GradientBands::colours(
    host::OleColor start, host::OleColor stop)
{
    const qint64 first = packed(start);
    const qint64 increment = step(start, stop);
    std::array<host::OleColor, Count> bands {};
    // Rounding the step can carry the last bands just past black or white; they stay
    // there instead of wrapping round to the other end.
    for (int i = 0; i < Count; ++i)
        bands[i] = host::OleColor(std::clamp<qint64>(first + i * increment, 0, 0xFFFFFF));
    return bands;
}

namespace {

// Grid units to pixels on a surface of the given size.
struct Grid
{
    qint64 width;
    qint64 height;
    int x(int unit) const { return int(unit * width / GradientBands::Count); }
    int y(int unit) const { return int(unit * height / GradientBands::Count); }
    // A box including both corners.
    QRect box(int left, int top, int right, int bottom) const
    {
        return QRect(QPoint(x(left), y(top)), QPoint(x(right), y(bottom)));
    }
};

} // namespace

QRect GradientBands::paintedArea(QSize size)
{
    return Grid { size.width(), size.height() }.box(0, 0, Count - 1, Count);
}

void GradientBands::paint(QPainter& painter, QSize size, host::OleColor start, host::OleColor stop)
{
    if (start == 0 && stop == 0)
        return;
    const Grid grid { size.width(), size.height() };
    painter.fillRect(
        grid.box(0, 0, 255, 255), host::ColorValue::toQColor(host::OleColor(packed(stop))));
    const auto bands = colours(start, stop);
    for (int i = 0; i < Count; ++i)
        painter.fillRect(grid.box(0, i, 255, i + 1), host::ColorValue::toQColor(bands[i]));
}
