// Rounding of reals to whole numbers the way stored values and control geometry
// are rounded: to the nearest integer, halves to the even neighbour.
#pragma once

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace host {

inline double roundHalfEven(double value)
{
    const double nearest = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return nearest;
}

// A real rounded as above into a signed 16-bit field, held at the field's limits
// instead of wrapping.
inline qint16 roundedToInt16(double value)
{
    return qint16(std::clamp(roundHalfEven(value), -32768.0, 32767.0));
}

} // namespace host
