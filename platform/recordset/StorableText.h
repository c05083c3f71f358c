// Whether a text can be stored as it is by every engine the library may live
// on. A NUL character is kept by SQLite but cuts the text short on a server,
// and a lone UTF-16 surrogate has no UTF-8 form, so an engine would store
// something else than was given: such text is refused before anything is
// written, and every engine then stores the same.
#pragma once

#include <QString>

namespace rec::StorableText {

// Empty when the text can be stored; otherwise what is wrong and where, as a
// clause that completes "it ..." (for example "holds a NUL character at position 4").
QString problem(const QString& text);

} // namespace rec::StorableText
