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

bool ProgramSettings::setValues(const QVariantMap& values)
{
    if (!fileProblem().isEmpty())
        return false;
    QSettings settings(filePath(), QSettings::IniFormat);
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        settings.setValue(value.key(), value.value());
    settings.sync();
    return settings.status() == QSettings::NoError;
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
