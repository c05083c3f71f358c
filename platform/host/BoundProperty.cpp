/*
 * Routes a named property either to a UserControl's published getter and setter or to a Qt
 * property, static or dynamic, looked up by its Latin-1 name.
 */
#include "BoundProperty.h"

#include "UserControl.h"

namespace host::BoundProperty {

namespace {
const UserControl* published(const QObject& control, const QString& name)
{
    const auto* hosted = qobject_cast<const UserControl*>(&control);
    // A UserControl counts as published only when its table has a getter for the name; otherwise
    // the call falls through to the Qt property path.
    return hosted && hosted->memberTable().has(name, SlotKind::PropertyGet) ? hosted : nullptr;
}
} // namespace

bool exists(const QObject& control, const QString& name)
{
    return published(control, name)
        || control.metaObject()->indexOfProperty(name.toLatin1().constData()) >= 0
        || control.dynamicPropertyNames().contains(name.toLatin1());
}

QVariant read(const QObject& control, const QString& name)
{
    if (const UserControl* hosted = published(control, name))
        return hosted->getProperty(name);
    return control.property(name.toLatin1().constData());
}

void write(QObject& control, const QString& name, const QVariant& value)
{
    if (published(control, name))
        static_cast<UserControl&>(control).putProperty(name, value);
    else
        control.setProperty(name.toLatin1().constData(), value);
}

} // namespace host::BoundProperty
