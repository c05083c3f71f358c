#include "OleDate.h"

#include <cmath>

namespace host {

namespace {
constexpr qint64 MsPerDay = 86400000;
}

// Negative day numbers count whole days backwards while the fraction still
// adds time forwards (-1.25 is 29 December 1899, 06:00). The fraction is the time
// on the clock, not time elapsed since midnight, so a day on which the clocks
// change gives back the time that was stored.
QDateTime OleDate::toDateTime(double dayNumber)
{
    const double wholeDays = std::trunc(dayNumber);
    qint64 msOfDay = qint64(std::llround(std::fabs(dayNumber - wholeDays) * MsPerDay));
    QDate day = epoch().addDays(qint64(wholeDays));
    if (msOfDay >= MsPerDay) { // a fraction that rounds up to the next midnight
        day = day.addDays(1);
        msOfDay = 0;
    }
    return QDateTime(day, QTime::fromMSecsSinceStartOfDay(int(msOfDay)));
}

double OleDate::fromDateTime(const QDateTime& dateTime)
{
    return fromDayAndTime(dateTime.date(), dateTime.time());
}

double OleDate::fromDayAndTime(const QDate& day, const QTime& time)
{
    const qint64 days = epoch().daysTo(day);
    const double fraction = double(time.msecsSinceStartOfDay()) / MsPerDay;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace host
