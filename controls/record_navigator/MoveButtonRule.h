// Which of the navigator's four move buttons a position allows, by the first
// matching rule: on the first of several records only forward; on the only record
// none; on the last (or when neither position nor count is known) only backward;
// anywhere else all four.
#pragma once

struct MoveButtonRule
{
    bool previous = true;
    bool top = true;
    bool bottom = true;
    bool next = true;

    // position: the 1-based AbsolutePosition (or a negative special value); count:
    // the RecordCount (-1 when unknown).
    static MoveButtonRule at(long position, long count);
};
