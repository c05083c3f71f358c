#include "FolderPath.h"

#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDir>
#include <QFile>
#include <QList>

namespace wdg::FolderPath {

namespace {

QByteArray clean(const QByteArray& absolute)
{
    QList<QByteArray> parts;
    for (const QByteArray& part : absolute.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    QByteArray path;
    for (const QByteArray& part : parts)
        path += '/' + part;
    return path.isEmpty() ? QByteArray("/") : path;
}

} // namespace

QByteArray resolve(const QByteArray& text, const QByteArray& current)
{
    if (text.isEmpty())
        throw rec::Error(WidgetError::PathNotFound, QStringLiteral("Path not found"));
    if (text.startsWith('/'))
        return clean(text);
    const QByteArray base = current.isEmpty() ? QFile::encodeName(QDir::currentPath()) : current;
    return clean(join(base, text));
}

QByteArray join(const QByteArray& folder, const QByteArray& name)
{
    if (folder.endsWith('/'))
        return folder + name;
    return folder + '/' + name;
}

} // namespace wdg::FolderPath
