#include "ScopedUtf8Locale.h"

namespace rec {

ScopedUtf8Locale::ScopedUtf8Locale()
    : utf8_(newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0)))
{
    // Without that locale the thread keeps its own; text then passes only as
    // faithfully as the user's character set allows.
    if (utf8_)
        previous_ = uselocale(utf8_);
}

ScopedUtf8Locale::~ScopedUtf8Locale()
{
    if (!utf8_)
        return;
    uselocale(previous_);
    freelocale(utf8_);
}

} // namespace rec
