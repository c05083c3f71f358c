/*
 * Gives the host-side base of controls empty lifecycle hooks, an ambient lookup that climbs
 * through parent controls, and a split between contained and own child widgets. Property and
 * method access by name or dispid builds a Dispatcher over the subclass's memberTable for each
 * call. Events are the signals a subclass declares, numbered from 1. raiseEvent converts the
 * arguments, invokes the signal through a meta-call and copies back any changed values. Dynamic
 * properties set by a form loader are caught in event() and moved into the published member.
 */
#include "UserControl.h"

#include "Dispatcher.h"
#include "FormProperty.h"
#include "HostError.h"
#include "VariantConversion.h"

#include <QDynamicPropertyChangeEvent>
#include <QMetaMethod>

namespace host {

UserControl::UserControl(QWidget* parent)
    : QWidget(parent)
{ }

UserControl::~UserControl() = default;

void UserControl::InitProperties() { }

void UserControl::ReadProperties(PropertyBag&) { }

void UserControl::WriteProperties(PropertyBag&) { }

void UserControl::setAmbient(std::shared_ptr<AmbientProperties> ambient)
{
    ambient_ = std::move(ambient);
}

const AmbientProperties& UserControl::Ambient() const
{
    if (ambient_)
        return *ambient_;
    // Walks up to the nearest enclosing UserControl, skipping plain widgets in between; that
    // control may climb further in turn.
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* control = qobject_cast<UserControl*>(outer))
            return control->Ambient();
    }
    // One shared default object for every control without an ambient above it.
    static const AmbientProperties defaults;
    return defaults;
}

void UserControl::addContainedControl(QWidget* control)
{
    // Read before setParent, because reparenting hides a widget; only a widget the caller hid on
    // purpose stays hidden afterwards.
    const bool explicitlyHidden = control->testAttribute(Qt::WA_WState_ExplicitShowHide)
        && control->testAttribute(Qt::WA_WState_Hidden);
    control->setParent(this);
    control->raise();
    if (!explicitlyHidden)
        control->show();
}

QList<QWidget*> UserControl::ContainedControls() const
{
    QList<QWidget*> result;
    for (QObject* child : children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Skips non-widgets, top-level windows, the control's own inner widgets, and Qt's internal
        // helpers named with the qt_ prefix.
        if (!widget || widget->isWindow() || isOwnWidget(widget)
            || widget->objectName().startsWith(QLatin1String("qt_"))) {
            continue;
        }
        result.append(widget);
    }
    return result;
}

bool UserControl::isOwnWidget(const QWidget* widget) const
{
    // Entries for destroyed widgets turn null instead of dangling.
    for (const QPointer<QWidget>& own : ownWidgets_)
        if (own == widget)
            return true;
    return false;
}

void UserControl::markOwnWidget(QWidget* widget)
{
    ownWidgets_.append(widget);
}

void UserControl::setControlEnabled(QWidget* control, bool value)
{
    auto* hosted = qobject_cast<UserControl*>(control);
    // A hosted control with a settable Enabled member gets the value through its member table, so
    // its own handling runs.
    if (hosted && hosted->memberTable().has(QStringLiteral("Enabled"), SlotKind::PropertyPut))
        hosted->putProperty(QStringLiteral("Enabled"), value);
    else
        control->setEnabled(value);
}

const MemberTable& UserControl::memberTable() const
{
    // The base publishes no members; subclasses override this.
    static const MemberTable none;
    return none;
}

QVariant UserControl::getProperty(const QString& name) const
{
    // Dispatcher takes a non-const pointer even for reads.
    return Dispatcher(const_cast<UserControl*>(this), memberTable()).get(name);
}

QVariant UserControl::getProperty(int dispid) const
{
    return Dispatcher(const_cast<UserControl*>(this), memberTable()).get(dispid);
}

void UserControl::putProperty(const QString& name, const QVariant& value)
{
    Dispatcher(this, memberTable()).put(name, value);
}

void UserControl::putProperty(int dispid, const QVariant& value)
{
    Dispatcher(this, memberTable()).put(dispid, value);
}

QVariant UserControl::invoke(const QString& name, QVariantList& args)
{
    return Dispatcher(this, memberTable()).call(name, args);
}

QVariant UserControl::invoke(int dispid, QVariantList& args)
{
    return Dispatcher(this, memberTable()).call(dispid, args);
}

QVariant UserControl::invoke(const QString& name, const QVariantList& args)
{
    // Works on a copy, so values the method changes are discarded.
    QVariantList values = args;
    return invoke(name, values);
}

QVariant UserControl::invoke(int dispid, const QVariantList& args)
{
    QVariantList values = args;
    return invoke(dispid, values);
}

QList<int> UserControl::eventIndicesOf(const QMetaObject& meta)
{
    QList<int> indices;
    // Starts past every method UserControl itself has, so PropertyChanged and inherited signals
    // are excluded; the first signal a subclass declares gets dispid 1.
    for (int index = staticMetaObject.methodCount(); index < meta.methodCount(); ++index)
        if (meta.method(index).methodType() == QMetaMethod::Signal)
            indices.append(index);
    return indices;
}

QStringList UserControl::eventNamesOf(const QMetaObject& meta)
{
    QStringList names;
    for (const int index : eventIndicesOf(meta))
        names.append(QString::fromLatin1(meta.method(index).name()));
    return names;
}

QStringList UserControl::eventNames() const
{
    return eventNamesOf(*metaObject());
}

std::optional<int> UserControl::eventDispId(const QString& name) const
{
    const QStringList names = eventNames();
    // The name is matched case-insensitively, and the first match wins.
    for (int position = 0; position < names.size(); ++position)
        if (names[position].compare(name, Qt::CaseInsensitive) == 0)
            return position + 1;
    return std::nullopt;
}

void UserControl::raiseEvent(const QString& name, QVariantList& args)
{
    const std::optional<int> dispid = eventDispId(name);
    if (!dispid)
        throw HostError(HostError::MemberNotSupported,
            QStringLiteral("Object doesn't support this property or method"));
    raiseEvent(*dispid, args);
}

void UserControl::raiseEvent(int dispid, QVariantList& args)
{
    const QList<int> indices = eventIndicesOf(*metaObject());
    if (dispid < 1 || dispid > indices.size())
        throw HostError(HostError::MemberNotSupported,
            QStringLiteral("Object doesn't support this property or method"));
    const int index = indices[dispid - 1];
    const QMetaMethod event = metaObject()->method(index);
    if (event.parameterCount() != args.size())
        throw HostError(HostError::WrongArgumentCount,
            QStringLiteral("Wrong number of arguments or invalid property assignment"));
    // Handlers receive the addresses of these values, so by-reference arguments
    // are changed in place and copied back.
    QVariantList values;
    // Each argument is converted to the signal's declared parameter type.
    for (int i = 0; i < args.size(); ++i)
        values.append(convertedTo(args[i], parameterTypeOf(event, i).type));
    // Slot 0 is the return value, which is null for a signal; the rest point into values, so
    // handlers writing through reference parameters change values.
    QList<void*> pointers { nullptr };
    for (QVariant& value : values)
        pointers.append(value.data());
    QMetaObject::metacall(this, QMetaObject::InvokeMetaMethod, index, pointers.data());
    // Hands the possibly changed values back to the caller.
    args = values;
}

bool UserControl::event(QEvent* event)
{
    // Every dynamic property change goes to takeFormProperty before normal handling.
    if (event->type() == QEvent::DynamicPropertyChange)
        takeFormProperty(static_cast<QDynamicPropertyChangeEvent*>(event)->propertyName());
    return QWidget::event(event);
}

// A value the member refuses is reported and dropped: a form keeps loading.
void UserControl::takeFormProperty(const QByteArray& name)
{
    const QVariant value = property(name.constData());
    // Clearing the property below sends another DynamicPropertyChange; that invalid value stops
    // here, so the handler does not loop.
    if (!value.isValid())
        return;
    const std::optional<FormProperty> member = FormProperty::find(*this, QString::fromLatin1(name));
    // Unknown or read-only names are left as dynamic properties.
    if (!member || !member->isWritable())
        return;
    try {
        member->write(*this, value);
    } catch (const rec::Error& error) {
        qWarning("%s: the form's value of %s was refused: %s", qPrintable(objectName()),
            name.constData(), qPrintable(error.description()));
    }
    // Runs even when the write was refused, so the value is dropped either way.
    setProperty(name.constData(), QVariant());
}

} // namespace host
