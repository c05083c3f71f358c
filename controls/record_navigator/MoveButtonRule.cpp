/*
 * Tests the rules in order and returns the first match. The struct's defaults enable all four
 * buttons.
 */
#include "MoveButtonRule.h"

MoveButtonRule MoveButtonRule::at(long position, long count)
{
    if (position == 1 && count > 1)
        return { false, false, true, true };
    if (count == 1 && position == 1)
        return { false, false, false, false };
    if (position == count)
        return { true, true, false, false };
    return {};
}
