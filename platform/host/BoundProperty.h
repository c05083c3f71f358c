// Reads and writes one named property of a host control: through the published
// members of a UserControl, else as a Qt property of any QObject.
#pragma once

#include <QString>
#include <QVariant>

class QObject;

namespace host::BoundProperty {

bool exists(const QObject& control, const QString& name);
QVariant read(const QObject& control, const QString& name);
void write(QObject& control, const QString& name, const QVariant& value);

} // namespace host::BoundProperty
