/*
 * Reads and writes the form's stored state as the JSON document described in the header,
 * converting each property bag with host::PropertyBagFormat. save builds the whole document in
 * memory and writes it through QSaveFile. load reads at most LargestFile bytes, checks the format
 * name and version, then rebuilds each control in file order. Every failure on either side becomes
 * a HostError of kind InvalidFileFormat whose text begins with the quoted path.
 */
#include "FormSettings.h"

#include "host/HostError.h"
#include "host/PropertyBagFormat.h"
#include "host/SmallFileReader.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

const QLatin1String FormatName("ZorvantGalleryForm");
// A form of many controls, each with its property bag, stays far below this; a
// device, a pipe or a huge file is refused instead of read without end.
constexpr qint64 LargestFile = 64 * 1024 * 1024;

host::HostError fileError(const QString& path, const QString& why)
{
    return host::HostError(
        host::HostError::InvalidFileFormat, QStringLiteral("\"%1\": %2").arg(path, why));
}

} // namespace

const StoredControl* FormSettings::find(const QString& name) const
{
    // Linear search: with duplicate names the first one wins, and nullptr means the settings hold
    // no such control.
    for (const StoredControl& control : controls)
        if (control.name == name)
            return &control;
    return nullptr;
}

void FormSettings::save(const QString& path) const
{
    QJsonArray list;
    for (const StoredControl& control : controls) {
        const QRect& g = control.geometry;
        list.append(QJsonObject {
            { "name", control.name },
            { "classId", control.classId },
            { "geometry", QJsonArray { g.x(), g.y(), g.width(), g.height() } },
            { "properties", host::PropertyBagFormat::toJson(control.properties) },
        });
    }
    const QJsonObject document { { "format", FormatName }, { "version", 1 }, { "controls", list } };
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw fileError(path, file.errorString());
    file.write(QJsonDocument(document).toJson());
    if (!file.commit())
        throw fileError(path, file.errorString());
}

FormSettings FormSettings::load(const QString& path)
{
    QString why;
    const std::optional<QByteArray> text = host::SmallFileReader::read(path, LargestFile, &why);
    if (!text)
        throw fileError(path, why);
    // Text that is not JSON, or not a JSON object, yields an empty object and so fails the format
    // check below instead of throwing here.
    const QJsonObject document = QJsonDocument::fromJson(*text).object();
    if (document.value("format").toString() != FormatName || document.value("version").toInt() != 1)
        throw fileError(path, QStringLiteral("not a gallery form file"));

    FormSettings settings;
    // A missing or non-array controls value reads as empty, giving settings with no controls.
    for (const QJsonValue& item : document.value("controls").toArray()) {
        const QJsonObject entry = item.toObject();
        const QJsonArray g = entry.value("geometry").toArray();
        if (entry.value("name").toString().isEmpty() || g.size() != 4)
            throw fileError(path, QStringLiteral("a control has no name or no geometry"));
        StoredControl control;
        control.name = entry.value("name").toString();
        control.classId = entry.value("classId").toString();
        // Non-numeric entries become 0; for example, [10, 20, "w", 30] gives QRect(10, 20, 0, 30).
        control.geometry = QRect(g[0].toInt(), g[1].toInt(), g[2].toInt(), g[3].toInt());
        try {
            host::PropertyBagFormat::fromJson(
                entry.value("properties").toObject(), control.properties);
        } catch (const host::HostError& error) {
            // Wrapped again so the message names both the file and the control, as in "path":
            // txtName: reason.
            throw fileError(path, control.name + QLatin1String(": ") + error.description());
        }
        settings.controls.append(std::move(control));
    }
    return settings;
}
