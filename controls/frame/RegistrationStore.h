// The per-user registration records of the library: one JSON file for the type
// library and one per control class (class identifier, programmatic name,
// interfaces, library path), kept in a folder that hosts read to list and find
// the controls.
#pragma once

#include "ControlClassTable.h"

#include <QJsonObject>
#include <QList>
#include <QString>

namespace zor {

class RegistrationStore
{
public:
    explicit RegistrationStore(const QString& folder);

    // ZORVANT_REGISTRY_DIR, else $XDG_DATA_HOME/ZorvantControls/registry,
    // else ~/.local/share/ZorvantControls/registry.
    static QString defaultFolder();

    // Write or remove the records of the table's classes (registering writes those
    // the library can create); false with lastError() saying why when the folder
    // cannot be written, or, before anything is written, when a control of the
    // library is not one of the table's classes.
    bool registerLibrary(const ControlClassTable& table, const QString& libraryPath);
    bool unregisterLibrary(const ControlClassTable& table);

    // The class records present in the store, in no particular order.
    QList<QJsonObject> classRecords() const;
    QString classRecordPath(const QString& classId) const;
    QString typeLibraryRecordPath() const;
    QString lastError() const { return lastError_; }

private:
    bool writeRecord(const QString& path, const QJsonObject& record);

    QString folder_;
    QString lastError_;
};

} // namespace zor
