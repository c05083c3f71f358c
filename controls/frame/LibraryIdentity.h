// The library's outward identity: its name, type library, file version, and the
// identifiers and members of the published enumerations and records, as the
// registration record describes them to hosts.
#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace zor {

struct LibraryIdentity
{
    static constexpr const char* Name = "ZorvantControls";
    static constexpr const char* Description = "ZorvantControls";
    static constexpr const char* TypeLibraryId = "{6E810711-8F79-456E-BA02-BA78DEDB2348}";
    static constexpr int TypeLibraryMajor = 8;
    static constexpr int TypeLibraryMinor = 0;
    static constexpr int Locale = 0x0409;
    static constexpr const char* FileVersion = "1.00";

    static QString progId(const QString& className)
    {
        return QString::fromLatin1(Name) + QLatin1Char('.') + className;
    }
};

struct PublishedEnumeration
{
    QString name;
    QString id;
    QList<QPair<QString, qint32>> members;
};

struct PublishedRecord
{
    QString name;
    QString id;
    QList<QPair<QString, QString>> fields; // name, type
};

const QList<PublishedEnumeration>& publishedEnumerations();
const QList<PublishedRecord>& publishedRecords();

} // namespace zor
