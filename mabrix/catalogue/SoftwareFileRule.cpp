#include "SoftwareFileRule.h"

#include <QStringList>

namespace SoftwareFileRule {

bool matches(const QString& fileName)
{
    static const QStringList endings = { QStringLiteral("EXE"), QStringLiteral("COM"),
        QStringLiteral("BAT"), QStringLiteral("TXT"), QStringLiteral("NO") };
    // Equal to upper-casing the name first: no other character upper-cases to a
    // letter of these endings, and this spares a copy of every name on the disc.
    for (const QString& ending : endings) {
        if (fileName.endsWith(ending, Qt::CaseInsensitive))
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
