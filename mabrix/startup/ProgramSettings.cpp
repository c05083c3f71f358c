#include "ProgramSettings.h"

#include "datasource/SettingsFileCheck.h"

#include <QCoreApplication>
#include <QSettings>
#include <functional>

namespace {

QString& overridePath()
{
    static QString path;
    return path;
}

// Applies one change to the settings file and writes it out; false when the
// file is not usable or was not written.
bool change(const std::function<void(QSettings&)>& apply)
{
    if (!ProgramSettings::fileProblem().isEmpty())
        return false;
    QSettings settings(ProgramSettings::filePath(), QSettings::IniFormat);
    apply(settings);
    settings.sync();
    return settings.status() == QSettings::NoError;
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
    return change([&](QSettings& settings) {
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            settings.setValue(value.key(), value.value());
    });
}

bool ProgramSettings::removeGroup(const QString& group)
{
    return change([&](QSettings& settings) { settings.remove(group); });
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
