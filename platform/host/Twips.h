// Twips, the unit layouts and control geometry are kept in: 1440 to the inch, so 15 to
// a device-independent pixel at 96 dots per inch. Every conversion between twips and
// pixels goes through here, with one rounding rule (to the nearest pixel, halves to
// the even neighbour). Given a widget, its screen's logical resolution decides; without
// one, 96 dots per inch.
#pragma once

#include "NumberRounding.h"

#include <QRect>
#include <QWidget>

namespace Twips {

inline constexpr double PerInch = 1440.0;
inline constexpr int PerPixel = 15; // at 96 dots per inch

inline double perPixel(const QWidget* widget = nullptr)
{
    const int dpi = widget ? widget->logicalDpiX() : 0;
    return dpi > 0 ? PerInch / dpi : double(PerPixel);
}

inline int toPixels(double twips, const QWidget* widget = nullptr)
{
    return int(host::roundHalfEven(twips / perPixel(widget)));
}

// Each of the four values converted on its own.
inline QRect toPixels(int left, int top, int width, int height, const QWidget* widget = nullptr)
{
    return QRect(toPixels(left, widget), toPixels(top, widget), toPixels(width, widget),
        toPixels(height, widget));
}

inline int fromPixels(double pixels, const QWidget* widget = nullptr)
{
    return int(host::roundHalfEven(pixels * perPixel(widget)));
}

} // namespace Twips
