#include "UserControl.h"

#include "Dispatcher.h"

#include <QMetaMethod>
#include <QMetaProperty>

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
    for (QWidget* outer = parentWidget(); outer; outer = outer->parentWidget()) {
        if (auto* control = qobject_cast<UserControl*>(outer))
            return control->Ambient();
    }
    static const AmbientProperties defaults;
    return defaults;
}

void UserControl::addContainedControl(QWidget* control)
{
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
    const QMetaObject* meta = control->metaObject();
    const int index = meta->indexOfProperty("Enabled");
    if (index >= 0 && meta->property(index).isWritable())
        meta->property(index).write(control, value);
    else
        control->setEnabled(value);
}

const MemberTable& UserControl::memberTable() const
{
    static const MemberTable none;
    return none;
}

QVariant UserControl::getProperty(const QString& name) const
{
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

QVariant UserControl::invoke(const QString& name, const QVariantList& args)
{
    return Dispatcher(this, memberTable()).call(name, args);
}

QVariant UserControl::invoke(int dispid, const QVariantList& args)
{
    return Dispatcher(this, memberTable()).call(dispid, args);
}

QStringList UserControl::eventNames() const
{
    QStringList names;
    const QMetaObject* meta = metaObject();
    for (int index = staticMetaObject.methodCount(); index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() == QMetaMethod::Signal)
            names.append(QString::fromLatin1(method.name()));
    }
    return names;
}

} // namespace host
