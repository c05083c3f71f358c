/*
 * Scans UTF-16 code units and reports the first NUL or unpaired surrogate, with a position counted
 * from 1.
 */
#include "StorableText.h"

namespace rec::StorableText {

QString problem(const QString& text)
{
    const qsizetype length = text.size();
    for (qsizetype at = 0; at < length; ++at) {
        const QChar c = text.at(at);
        if (c.isNull())
            return QStringLiteral("holds a NUL character at position %1").arg(at + 1);
        // A valid pair is skipped whole, so a surrogate reaching the next check is lone.
        if (c.isHighSurrogate() && at + 1 < length && text.at(at + 1).isLowSurrogate()) {
            ++at;
            continue;
        }
        if (c.isSurrogate()) {
            const QString code = QString::number(c.unicode(), 16).toUpper();
            return QStringLiteral("holds a lone surrogate (U+%1) at position %2")
                .arg(code)
                .arg(at + 1);
        }
    }
    return {};
}

} // namespace rec::StorableText
