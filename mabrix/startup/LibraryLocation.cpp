/*
 * Builds the library file's path inside a folder and reads the login and password from the program
 * settings; the login falls back to UserName.
 */
#include "LibraryLocation.h"

#include "ProgramSettings.h"

namespace LibraryLocation {

QString DatabasePath(const QString& folder)
{
    return folder + QStringLiteral("/") + QLatin1String(FileName);
}

QString User()
{
    return ProgramSettings::value(QLatin1String(UserSetting), QLatin1String(UserName)).toString();
}

QString Password()
{
    return ProgramSettings::value(QLatin1String(PasswordSetting)).toString();
}

} // namespace LibraryLocation
