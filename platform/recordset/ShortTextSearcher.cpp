#include "ShortTextSearcher.h"

namespace rec {

namespace {

uint8_t caseBitOf(char folded)
{
    return folded >= 'a' && folded <= 'z' ? 0x20 : 0;
}

} // namespace

bool ShortTextSearcher::suits(QByteArrayView literal)
{
    if (literal.isEmpty() || literal.size() > MaxLength)
        return false;
    // A folded literal holds no upper-case 7-bit letter, which no lowered byte
    // could match; such a literal is left to the general search.
    for (char c : literal) {
        if (c >= 'A' && c <= 'Z')
            return false;
    }
    return true;
}

ShortTextSearcher::ShortTextSearcher(QByteArrayView literal)
    : firstCase_(eachByte(caseBitOf(literal.front())))
    , first_(eachByte(uint8_t(literal.front())))
    , lastCase_(eachByte(caseBitOf(literal.back())))
    , last_(eachByte(uint8_t(literal.back())))
    , literalCase_(0)
    , literal_(0)
    , literalMask_(0)
    , lastShift_(int(8 * (literal.size() - 1)))
    , size_(literal.size())
{
    for (qsizetype i = 0; i < literal.size(); ++i) {
        literalCase_ |= Word(caseBitOf(literal[i])) << (8 * i);
        literal_ |= Word(static_cast<unsigned char>(literal[i])) << (8 * i);
        literalMask_ |= Word(0xff) << (8 * i);
    }
}

} // namespace rec
