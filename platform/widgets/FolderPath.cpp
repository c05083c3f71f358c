#include "FolderPath.h"

#include "DriveInfo.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDir>
#include <QFileInfo>

namespace wdg::FolderPath {

QString resolve(const QString& text, const QString& current)
{
    if (text.isEmpty())
        throw rec::Error(WidgetError::PathNotFound, QStringLiteral("Path not found"));
    // A folder whose own name looks like a designation is still that folder.
    if (const auto root = DriveInfo::rootOfDesignation(text); root && !QFileInfo(text).isDir()) {
        if (!QFileInfo(*root).isDir())
            throw rec::Error(WidgetError::DeviceUnavailable, QStringLiteral("Device unavailable"));
        return QDir::cleanPath(*root);
    }
    if (text.startsWith(u'/'))
        return QDir::cleanPath(text);
    const QString base = current.isEmpty() ? QDir::currentPath() : current;
    return QDir::cleanPath(join(base, text));
}

QString join(const QString& folder, const QString& name)
{
    if (folder.endsWith(u'/'))
        return folder + name;
    return folder + u'/' + name;
}

} // namespace wdg::FolderPath
