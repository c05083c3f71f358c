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
    constexpr int droppedCharacters = 4;
    if (fileName.size() < droppedCharacters)
        return {};
    return fileName.left(fileName.size() - droppedCharacters);
}

} // namespace SoftwareFileRule
