// The face the controls' own captions, headings and status texts are designed for:
// the small 8.25-point dialog face their twip widths were measured in. On Linux its
// stand-in is a narrow sans metric-compatible with the narrow dialog faces, taken
// from the first of a fallback list that is installed, so that every designed
// caption fits its designed width. A font the user or the host chose still wins:
// this is only the face of what the controls design themselves.
#pragma once

#include <QFont>
#include <QStringList>

namespace DesignedFont {

inline constexpr double PointSize = 8.25;

// The faces in the order they are tried; the last resort is the system's sans.
QStringList families();

QFont captionFont();

} // namespace DesignedFont
