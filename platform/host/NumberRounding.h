// Rounding of reals to whole numbers the way stored values and control geometry
// are rounded: to the nearest integer, halves to the even neighbour.
#pragma once

#include <cmath>

namespace host {

inline double roundHalfEven(double value)
{
    const double nearest = std::round(value);
    if (std::fabs(value - std::trunc(value)) == 0.5)
        return 2.0 * std::round(value / 2.0);
    return nearest;
}

} // namespace host
