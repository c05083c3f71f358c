#include "ProgramSettings.h"

#include "datasource/SettingsFileCheck.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

} // namespace

QVariant ProgramSettings::value(const QString& key, const QVariant& fallback)
{
    if (!fileProblem().isEmpty())
        return fallback;
    const QSettings settings(filePath(), QSettings::IniFormat);
    return settings.value(key, fallback);
}

QString ProgramSettings::filePath()
{
    return overridePath().isEmpty() ? defaultFilePath() : overridePath();
}

void ProgramSettings::setFilePath(const QString& path)
{
    overridePath() = path;
}

QString ProgramSettings::defaultFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Mabrix.ini");
}

QString ProgramSettings::fileProblem()
{
    return ds::SettingsFileCheck::problem(filePath());
}
