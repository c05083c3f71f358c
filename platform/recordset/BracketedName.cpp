/*
 * Reads the name after an opening '[' up to the first lone ']', turning each "]]" into one ']'.
 * Without a closing bracket, it returns the text read so far with end left at -1.
 */
#include "BracketedName.h"

namespace rec {

BracketedName readBracketedName(const QString& text, qsizetype open)
{
    BracketedName result;
    const qsizetype n = text.size();
    for (qsizetype i = open + 1; i < n; ++i) {
        if (text.at(i) != QLatin1Char(']')) {
            result.name.append(text.at(i));
        } else if (i + 1 < n && text.at(i + 1) == QLatin1Char(']')) {
            result.name.append(QLatin1Char(']'));
            ++i;
        } else {
            result.end = i + 1;
            return result;
        }
    }
    return result;
}

} // namespace rec
