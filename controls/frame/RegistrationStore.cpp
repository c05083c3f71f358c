/*
 * Turns the library's identity and the classes of a control table into JSON records kept under one
 * folder: one type-library file and one file per class, named by its class identifier.
 * registerLibrary checks the table, writes the type library first and then each creatable class,
 * and stops at the first failure. unregisterLibrary removes the type-library file and every
 * class's file, and keeps going past failures. classRecords reads back whatever class files are
 * present. Every failing call leaves its reason in lastError_, which later calls overwrite.
 */
#include "RegistrationStore.h"

#include "LibraryIdentity.h"
#include "host/SmallFileReader.h"
#include "host/WholeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace zor {

namespace {

// A record is a few hundred bytes; anything far larger is not one.
constexpr qint64 LargestRecord = 1024 * 1024;

// Only the two property kinds get names of their own; Method, or any value the switch does not
// list, falls out of the switch and is named "method".
QString slotKindName(host::SlotKind kind)
{
    switch (kind) {
    case host::SlotKind::PropertyGet:
        return QStringLiteral("propget");
    case host::SlotKind::PropertyPut:
        return QStringLiteral("propput");
    case host::SlotKind::Method:
        break;
    }
    return QStringLiteral("method");
}

// The default interface: every slot with its kind and dispatch identifier.
QJsonObject defaultInterfaceRecord(const ControlClass& controlClass)
{
    QJsonArray members;
    for (const host::MemberSlot& slot : controlClass.memberSlots())
        members.append(QJsonObject { { "name", slot.name }, { "kind", slotKindName(slot.kind) },
            { "dispid", slot.dispid } });
    return QJsonObject { { "name", controlClass.interfaceName() },
        { "id", controlClass.interfaceId }, { "members", members } };
}

// The event interface: every event with its dispatch identifier (its position from 1).
QJsonObject eventInterfaceRecord(const ControlClass& controlClass)
{
    QJsonArray members;
    const QStringList events = controlClass.eventNames();
    // Dispatch identifiers start at 1, so the third event in eventNames() gets dispid 3.
    for (int position = 0; position < events.size(); ++position)
        members.append(QJsonObject { { "name", events[position] }, { "dispid", position + 1 } });
    return QJsonObject { { "name", controlClass.eventInterfaceName() },
        { "id", controlClass.eventInterfaceId }, { "members", members } };
}

// Combines the class's identifiers and both interface records with the library-wide type library,
// file version and the path the host loads.
QJsonObject classRecord(const ControlClass& controlClass, const QString& libraryPath)
{
    return QJsonObject {
        { "classId", controlClass.classId },
        { "progId", controlClass.progId() },
        { "className", controlClass.className },
        { "defaultInterface", defaultInterfaceRecord(controlClass) },
        { "eventInterface", eventInterfaceRecord(controlClass) },
        { "typeLibrary", QString::fromLatin1(LibraryIdentity::TypeLibraryId) },
        { "keepsStoredProperties", controlClass.keepsStoredProperties },
        { "library", libraryPath },
        { "fileVersion", QString::fromLatin1(LibraryIdentity::FileVersion) },
    };
}

// Lists only the class identifiers passed in; registerLibrary passes the creatable classes, so
// other classes of the table are absent here.
QJsonObject typeLibraryRecord(const QList<const ControlClass*>& classes, const QString& libraryPath)
{
    QJsonArray enumerations;
    for (const PublishedEnumeration& enumeration : publishedEnumerations()) {
        QJsonArray members;
        for (const auto& member : enumeration.members)
            members.append(QJsonObject { { "name", member.first }, { "value", member.second } });
        enumerations.append(QJsonObject {
            { "name", enumeration.name }, { "id", enumeration.id }, { "members", members } });
    }
    QJsonArray records;
    for (const PublishedRecord& record : publishedRecords()) {
        QJsonArray fields;
        for (const auto& field : record.fields)
            fields.append(QJsonObject { { "name", field.first }, { "type", field.second } });
        records.append(
            QJsonObject { { "name", record.name }, { "id", record.id }, { "fields", fields } });
    }
    QJsonArray classIds;
    for (const ControlClass* controlClass : classes)
        classIds.append(controlClass->classId);
    // The version is "major.minor" built from the two constants, for example "8.0".
    return QJsonObject {
        { "id", QString::fromLatin1(LibraryIdentity::TypeLibraryId) },
        { "name", QString::fromLatin1(LibraryIdentity::Name) },
        { "description", QString::fromLatin1(LibraryIdentity::Description) },
        { "version",
            QStringLiteral("%1.%2")
                .arg(LibraryIdentity::TypeLibraryMajor)
                .arg(LibraryIdentity::TypeLibraryMinor) },
        { "locale", LibraryIdentity::Locale },
        { "library", libraryPath },
        { "classes", classIds },
        { "enumerations", enumerations },
        { "records", records },
    };
}

} // namespace

RegistrationStore::RegistrationStore(const QString& folder)
    : folder_(folder)
{ }

QString RegistrationStore::defaultFolder()
{
    // A non-empty override wins outright, even when no such folder exists yet; writeRecord creates
    // folders as needed.
    const QString overridden = qEnvironmentVariable("ZORVANT_REGISTRY_DIR");
    if (!overridden.isEmpty())
        return overridden;
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset or empty XDG_DATA_HOME falls back to the usual per-user data folder.
    if (dataHome.isEmpty())
        dataHome = QDir::homePath() + QLatin1String("/.local/share");
    return dataHome + QLatin1String("/ZorvantControls/registry");
}

QString RegistrationStore::classRecordPath(const QString& classId) const
{
    // The class identifier is used as the file name unchanged, for example
    // <folder>/classes/<classId>.json.
    return folder_ + QLatin1String("/classes/") + classId + QLatin1String(".json");
}

QString RegistrationStore::typeLibraryRecordPath() const
{
    // Gives <folder>/typelib/<TypeLibraryId>-8.0.json, so each type-library version has a file of
    // its own.
    return folder_ + QLatin1String("/typelib/")
        + QString::fromLatin1(LibraryIdentity::TypeLibraryId)
        + QStringLiteral("-%1.%2.json")
              .arg(LibraryIdentity::TypeLibraryMajor)
              .arg(LibraryIdentity::TypeLibraryMinor);
}

bool RegistrationStore::writeRecord(const QString& path, const QJsonObject& record)
{
    // mkpath also succeeds when the folder already exists, and it creates any missing parent
    // folders.
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        lastError_ = QStringLiteral("Cannot create the folder of \"%1\"").arg(path);
        return false;
    }
    QString why;
    if (!host::WholeFileWriter::write(path, QJsonDocument(record).toJson(), &why)) {
        lastError_ = QStringLiteral("Cannot write \"%1\": %2").arg(path, why);
        return false;
    }
    return true;
}

bool RegistrationStore::registerLibrary(const ControlClassTable& table, const QString& libraryPath)
{
    // This check comes before any write, so a rejected table leaves the store exactly as it was.
    if (!table.rejectedControls().isEmpty()) {
        lastError_ = QStringLiteral("Not a class of the library: %1")
                         .arg(table.rejectedControls().join(QStringLiteral(", ")));
        return false;
    }
    const QList<const ControlClass*> classes = table.creatableClasses();
    // A failure partway keeps the files already written: the type library, and any class records
    // written before it.
    if (!writeRecord(typeLibraryRecordPath(), typeLibraryRecord(classes, libraryPath)))
        return false;
    for (const ControlClass* controlClass : classes)
        if (!writeRecord(
                classRecordPath(controlClass->classId), classRecord(*controlClass, libraryPath)))
            return false;
    return true;
}

bool RegistrationStore::unregisterLibrary(const ControlClassTable& table)
{
    bool removedAll = true;
    // Paths come from table.classes() and not only from the creatable classes, so records for
    // every class in the table are removed.
    QStringList paths { typeLibraryRecordPath() };
    for (const ControlClass& controlClass : table.classes())
        paths.append(classRecordPath(controlClass.classId));
    for (const QString& path : paths) {
        // A file that is already missing is not an error; after several failures lastError_ names
        // only the last path.
        if (QFile::exists(path) && !QFile::remove(path)) {
            lastError_ = QStringLiteral("Cannot remove \"%1\"").arg(path);
            removedAll = false;
        }
    }
    return removedAll;
}

QList<QJsonObject> RegistrationStore::classRecords() const
{
    QList<QJsonObject> records;
    const QDir classes(folder_ + QLatin1String("/classes"));
    // Files that cannot be read, are larger than LargestRecord, or do not parse to a JSON object
    // are skipped without an error.
    for (const QString& name : classes.entryList({ QStringLiteral("*.json") }, QDir::Files)) {
        const std::optional<QByteArray> text
            = host::SmallFileReader::read(classes.filePath(name), LargestRecord, nullptr);
        if (!text)
            continue;
        // Invalid JSON gives a null document, which isObject() rejects.
        const QJsonDocument document = QJsonDocument::fromJson(*text);
        if (document.isObject())
            records.append(document.object());
    }
    return records;
}

} // namespace zor
