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
    static QDate epoch() { return QDate(1899, 12, 30); }
};

} // namespace host
