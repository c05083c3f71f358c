// Twips, the unit the window's layout is kept in: 1440 to the inch, so 15 to a
// device-independent pixel at 96 dots per inch (Qt scales pixels for dense screens).
#pragma once

#include <QRect>

namespace Twips {

inline constexpr int PerPixel = 15;

constexpr int toPixels(int twips)
{
    return (twips + PerPixel / 2) / PerPixel;
}

constexpr QRect toPixels(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
