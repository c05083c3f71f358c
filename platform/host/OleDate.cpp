#include "OleDate.h"

#include <cmath>

namespace host {

namespace {
constexpr qint64 MsPerDay = 86400000;
}

// Negative day numbers count whole days backwards while the fraction still
// adds time forwards (-1.25 is 29 December 1899, 06:00).
QDateTime OleDate::toDateTime(double dayNumber)
{
    const double wholeDays = std::trunc(dayNumber);
    const qint64 msOfDay = qint64(std::llround(std::fabs(dayNumber - wholeDays) * MsPerDay));
    const QDate day = epoch().addDays(qint64(wholeDays));
    return QDateTime(day, QTime(0, 0)).addMSecs(msOfDay);
}

double OleDate::fromDateTime(const QDateTime& dateTime)
{
    const qint64 days = epoch().daysTo(dateTime.date());
    const double fraction = double(dateTime.time().msecsSinceStartOfDay()) / MsPerDay;
    return days >= 0 ? double(days) + fraction : double(days) - fraction;
}

} // namespace host
