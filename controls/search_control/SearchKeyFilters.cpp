/*
 * Implements the search control's key filters, each returning the key to let it through or 0 to
 * swallow it, and reads the number that a box's text starts with.
 */
#include "SearchKeyFilters.h"

#include <QRegularExpression>

namespace SearchKeyFilters {

namespace {
constexpr qint16 Minus = 45;
constexpr qint16 Plus = 43;

bool isDigit(qint16 key)
{
    return key >= '0' && key <= '9';
}
} // namespace

qint16 numberKey(qint16 key, const QString& valueText)
{
    if (isDigit(key) || key == Backspace)
        return key;
    // Any text, even a single blank, blocks a sign, so a sign can only be the first character
    // typed.
    if ((key == Minus || key == Plus) && valueText.isEmpty())
        return key;
    return 0;
}

qint16 letterKey(qint16 key)
{
    const bool letter = (key >= 'A' && key <= 'Z') || (key >= 'a' && key <= 'z');
    return letter || key == Backspace ? key : 0;
}

double leadingNumber(const QString& text)
{
    // Compiled once. For example, "  -12.5x" gives -12.5, ".5" gives 0.5 and "x1" gives 0.
    static const QRegularExpression number(QStringLiteral(R"(^\s*([-+]?(\d+\.?\d*|\.\d+)))"));
    const QRegularExpressionMatch match = number.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace SearchKeyFilters
