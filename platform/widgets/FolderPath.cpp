#include "FolderPath.h"

#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <algorithm>

namespace wdg::FolderPath {

namespace {

// True when the absolute path has no empty, "." or ".." part and no separator at
// the end: what clean() would return unchanged. Folders the lists hand out are
// like that, and checking is much cheaper than taking them apart.
bool isClean(const QByteArray& absolute)
{
    if (!absolute.startsWith('/'))
        return false;
    if (absolute.size() == 1)
        return true;
    const char* at = absolute.constData();
    const char* const end = at + absolute.size();
    while (at < end) {
        ++at; // the separator
        const char* const partEnd = std::find(at, end, '/');
        const qsizetype length = partEnd - at;
        if (length == 0 || (at[0] == '.' && (length == 1 || (length == 2 && at[1] == '.'))))
            return false;
        at = partEnd;
    }
    return true;
}

QByteArray clean(const QByteArray& absolute)
{
    if (isClean(absolute))
        return absolute;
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
