#include "SoftwareFileRule.h"

#include <QStringList>

namespace SoftwareFileRule {

bool matches(const QString& fileName)
{
    static const QStringList endings = { QStringLiteral("EXE"), QStringLiteral("COM"),
        QStringLiteral("BAT"), QStringLiteral("TXT"), QStringLiteral("NO") };
    const QString upper = fileName.toUpper();
    for (const QString& ending : endings) {
        if (upper.endsWith(ending))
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
