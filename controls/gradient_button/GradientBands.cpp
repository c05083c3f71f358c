#include "GradientBands.h"

#include "host/NumberRounding.h"

#include <QImage>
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

void GradientBands::paint(QImage& image, host::OleColor start, host::OleColor stop)
{
    if (start == 0 && stop == 0)
        return;
    const qint64 width = image.width();
    const qint64 height = image.height();
    auto pixelX = [width](int unit) { return int(unit * width / Count); };
    auto pixelY = [height](int unit) { return int(unit * height / Count); };
    auto box = [&](int left, int top, int right, int bottom) {
        return QRect(QPoint(pixelX(left), pixelY(top)), QPoint(pixelX(right), pixelY(bottom)));
    };

    QPainter painter(&image);
    painter.fillRect(box(0, 0, 255, 255), host::ColorValue::toQColor(host::OleColor(packed(stop))));
    const auto bands = colours(start, stop);
    for (int i = 0; i < Count; ++i)
        painter.fillRect(box(0, i, 255, i + 1), host::ColorValue::toQColor(bands[i]));
}
