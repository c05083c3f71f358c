// Where a number typed into the navigator's record-position box asks to go, read as
// a leading decimal number (blanks, a sign, digits and a decimal point; no number
// reads as 0). A value that rounds to 0 or less asks for the first record, one beyond
// the count for the last, any other the record at its nearest whole number (halves
// to even).
#pragma once

#include <QString>

struct PositionRequest
{
    enum class Target { First, Last, Position };

    Target target = Target::First;
    long position = 0; // for Target::Position

    static PositionRequest fromText(const QString& text, long recordCount);
    static double leadingNumber(const QString& text);
};
