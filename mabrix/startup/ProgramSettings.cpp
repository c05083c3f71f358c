/*
 * Reads and writes the settings and state files through QSettings in INI format. Every access
 * first asks SettingsFileCheck about the file; a reported problem makes reads return the fallback
 * and writes return false. The state file lies in the settings file's folder, which setFilePath
 * can change at any time. For that reason each call works out both paths afresh.
 */
#include "ProgramSettings.h"

#include "datasource/SettingsFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <functional>

namespace {

QString& overridePath()
{
    // Holds the path set by setFilePath; empty means the default file is used.
    static QString path;
    return path;
}

QVariant read(const QString& file, const QString& key, const QVariant& fallback)
{
    // A file with a problem is never opened, so it reads exactly as a missing file would.
    if (!ds::SettingsFileCheck::problem(file).isEmpty())
        return fallback;
    const QSettings settings(file, QSettings::IniFormat);
    return settings.value(key, fallback);
}

// Applies one change to the state file and writes it out; false when the file
// is not usable or was not written.
bool changeState(const std::function<void(QSettings&)>& apply)
{
    const QString file = ProgramSettings::stateFilePath();
    if (!ds::SettingsFileCheck::problem(file).isEmpty())
        return false;
    QSettings settings(file, QSettings::IniFormat);
    apply(settings);
    // sync writes the change out at once, and its status afterwards tells whether writing worked;
    // that is what callers get back.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace

QVariant ProgramSettings::value(const QString& key, const QVariant& fallback)
{
    return read(filePath(), key, fallback);
}

QVariant ProgramSettings::stateValue(const QString& key, const QVariant& fallback)
{
    return read(stateFilePath(), key, fallback);
}

bool ProgramSettings::setStateValues(const QVariantMap& values)
{
    // All values are set on one QSettings object before the single sync, so they reach the file
    // together.
    return changeState([&](QSettings& settings) {
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            settings.setValue(value.key(), value.value());
    });
}

bool ProgramSettings::removeStateGroup(const QString& group)
{
    return changeState([&](QSettings& settings) { settings.remove(group); });
}

QString ProgramSettings::filePath()
{
    return overridePath().isEmpty() ? defaultFilePath() : overridePath();
}

void ProgramSettings::setFilePath(const QString& path)
{
    overridePath() = path;
}

QString ProgramSettings::stateFilePath()
{
    // For example, a settings file /data/Mabrix.ini gives /data/Mabrix.state.ini.
    return QFileInfo(filePath()).dir().filePath(QStringLiteral("Mabrix.state.ini"));
}

QString ProgramSettings::defaultFilePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Mabrix.ini");
}

QString ProgramSettings::fileProblem()
{
    return ds::SettingsFileCheck::problem(filePath());
}
