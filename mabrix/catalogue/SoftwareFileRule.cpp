#include "SoftwareFileRule.h"

#include <QString>

namespace SoftwareFileRule {

namespace {

// The ending's letters, each of either case, end the name.
bool endsWithLetters(const QString& fileName, QLatin1StringView ending)
{
    if (fileName.size() < ending.size())
        return false;
    const QChar* tail = fileName.constData() + (fileName.size() - ending.size());
    for (qsizetype index = 0; index < ending.size(); ++index) {
        const char16_t unit = tail[index].unicode();
        if (unit >= 0x80 || (unit & ~0x20) != char16_t(ending[index].unicode()))
            return false;
    }
    return true;
}

} // namespace

bool matches(const QString& fileName)
{
    // Equal to upper-casing the name first: no other character upper-cases to a
    // letter of these endings, and this spares a copy of every name on the disc.
    for (const QLatin1StringView ending : { QLatin1StringView("EXE"), QLatin1StringView("COM"),
             QLatin1StringView("BAT"), QLatin1StringView("TXT"), QLatin1StringView("NO") }) {
        if (endsWithLetters(fileName, ending))
            return true;
    }
    return false;
}

QVariant softwareName(const QString& fileName)
{
    // Characters, not UTF-16 units: a character beyond the BMP is one surrogate
    // pair, and a name must never end in half of one.
    constexpr int droppedCharacters = 4;
    qsizetype end = fileName.size();
    for (int dropped = 0; dropped < droppedCharacters; ++dropped) {
        if (end == 0)
            return {};
        --end;
        if (end > 0 && fileName.at(end).isLowSurrogate() && fileName.at(end - 1).isHighSurrogate())
            --end;
    }
    return fileName.left(end);
}

} // namespace SoftwareFileRule
