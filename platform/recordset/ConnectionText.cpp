/*
 * Splits a connection text into key and value pairs and keeps them in the order written,
 * duplicates included. has and value scan that list and stop at the first key that matches without
 * regard to case.
 */
#include "ConnectionText.h"

namespace rec {

ConnectionText::ConnectionText(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype equals = text.indexOf(QLatin1Char('='), i);
        const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
        // With no '=' before the next ';' the fragment holds no setting, so for "a;b=1" the
        // fragment "a" is skipped and parsing resumes at "b=1".
        if (equals < 0 || (semicolon >= 0 && semicolon < equals)) {
            // A fragment without '=' carries no setting; skip to the next pair.
            if (semicolon < 0)
                break;
            i = semicolon + 1;
            continue;
        }
        Pair pair;
        pair.key = text.mid(i, equals - i).trimmed();
        qsizetype v = equals + 1;
        while (v < n && text.at(v).isSpace())
            ++v;
        // A braced value runs to the first '}', or to the end of the text if there is none, and is
        // kept untrimmed. Anything after the '}' up to the next ';' is dropped.
        if (v < n && text.at(v) == QLatin1Char('{')) {
            const qsizetype close = text.indexOf(QLatin1Char('}'), v + 1);
            const qsizetype end = close < 0 ? n : close;
            pair.value = text.mid(v + 1, end - v - 1);
            const qsizetype next = text.indexOf(QLatin1Char(';'), end);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype end = text.indexOf(QLatin1Char(';'), v);
            pair.value = text.mid(v, (end < 0 ? n : end) - v).trimmed();
            i = end < 0 ? n : end + 1;
        }
        // A pair with an empty key, as in "=x" or " =x", is read past but not kept.
        if (!pair.key.isEmpty())
            pairs_.append(pair);
    }
}

bool ConnectionText::has(const QString& key) const
{
    for (const Pair& pair : pairs_) {
        if (pair.key.compare(key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString ConnectionText::value(const QString& key) const
{
    for (const Pair& pair : pairs_) {
        if (pair.key.compare(key, Qt::CaseInsensitive) == 0)
            return pair.value;
    }
    return {};
}

} // namespace rec
