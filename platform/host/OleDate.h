// Dates as stored values carry them: a day number counted from 30 December 1899
// with the time of day as its fraction.
#pragma once

#include <QDateTime>

namespace host {

class OleDate
{
public:
    static QDateTime toDateTime(double dayNumber);
    static double fromDateTime(const QDateTime& dateTime);
    // The same from a day and a time on the clock, with no time zone to consult.
    static double fromDayAndTime(const QDate& day, const QTime& time);
    static QDate epoch() { return QDate(1899, 12, 30); }
    // The day numbers a date may carry: 1 January 100 to 31 December 9999 (up
    // to its last moment).
    static constexpr double FirstDay = -657434.0;
    static constexpr double LastDay = 2958465.0;
    static bool inRange(double dayNumber)
    {
        return dayNumber > FirstDay - 1 && dayNumber < LastDay + 1;
    }
};

} // namespace host
