// The small pictures of the search control's navigation buttons: a bar and a
// triangle pointing left for the first record, a triangle pointing left for
// the previous one and one pointing right for the next.
#pragma once

#include <QPixmap>

namespace NavigationGlyphs {

QPixmap first(); // 18 × 13 pixels
QPixmap previous(); // 14 × 13 pixels
QPixmap next(); // 14 × 13 pixels

} // namespace NavigationGlyphs
