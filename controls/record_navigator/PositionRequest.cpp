/*
 * Reads the longest leading numeric part of the typed text as a double, then chooses the first
 * record, the last record or a given position.
 */
#include "PositionRequest.h"

#include "host/NumberRounding.h"

#include <limits>

double PositionRequest::leadingNumber(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at).isSpace())
        ++at;
    // The sign stays in the scanned part, and only one decimal point is taken, so "1.2.3" reads as
    // 1.2.
    const qsizetype start = at;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QLatin1Char('+')))
        ++at;
    bool point = false;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++at;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            ++at;
        } else {
            break;
        }
    }
    bool ok = false;
    const double value = text.mid(start, at - start).toDouble(&ok);
    // A lone sign, an empty string or text with no digits fails to convert and reads as 0.
    return ok ? value : 0.0;
}

PositionRequest PositionRequest::fromText(const QString& text, long recordCount)
{
    const double value = leadingNumber(text);
    const double nearest = host::roundHalfEven(value);
    if (nearest <= 0)
        return { Target::First, 0 };
    // The count is compared with the unrounded value. With 10 records, 10.4 rounds to 10 but still
    // asks for the last record, while 3.5 goes to record 4.
    if (value > double(recordCount))
        return { Target::Last, 0 };
    return { Target::Position, long(std::min(nearest, double(std::numeric_limits<int>::max()))) };
}
