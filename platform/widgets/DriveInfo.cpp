#include "DriveInfo.h"

namespace wdg {

DriveInfo DriveInfo::fromRoot(const QString& rootPath, const QString& label)
{
    DriveInfo drive;
    drive.rootPath = rootPath;
    drive.label = label;
    drive.designation = label.isEmpty() ? rootPath : rootPath + QStringLiteral(" [") + label + u']';
    return drive;
}

std::optional<QString> DriveInfo::rootOfDesignation(const QString& designation)
{
    if (!designation.endsWith(u']'))
        return std::nullopt;
    // The label may itself hold " [", so the root ends at the first one.
    const qsizetype open = designation.indexOf(QStringLiteral(" ["));
    if (open <= 0 || !designation.startsWith(u'/'))
        return std::nullopt;
    return designation.left(open);
}

} // namespace wdg
