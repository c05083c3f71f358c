#include "ShortRunSearcher.h"

namespace rec {

namespace {

uint8_t caseBitOf(char folded)
{
    return folded >= 'a' && folded <= 'z' ? 0x20 : 0;
}

} // namespace

bool ShortRunSearcher::suits(QByteArrayView literal)
{
    if (literal.isEmpty() || literal.size() > MaxLength)
        return false;
    // Folding leaves no upper-case 7-bit letter; one that is there anyway would
    // match itself here but no lowered byte in the general search, so such a
    // literal is left to that search.
    for (char c : literal) {
        if (c >= 'A' && c <= 'Z')
            return false;
    }
    return true;
}

ShortRunSearcher::ShortRunSearcher(const QByteArray& literal)
    : literal_(literal)
    , firstCase_(Bytes {} + caseBitOf(literal.front()))
    , first_(Bytes {} + uint8_t(literal.front()))
    , lastCase_(Bytes {} + caseBitOf(literal.back()))
    , last_(Bytes {} + uint8_t(literal.back()))
{ }

} // namespace rec
