#include "LibraryLocation.h"

#include "ProgramSettings.h"

namespace LibraryLocation {

QString DatabasePath(const QString& programFolder)
{
    return programFolder + QStringLiteral("/") + QLatin1String(FileName);
}

QString Password()
{
    return ProgramSettings::value(QStringLiteral("Library/Password")).toString();
}

} // namespace LibraryLocation
