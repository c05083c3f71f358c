#include "ControlPropertySheet.h"

#include "recordset/Error.h"

#include <QtDesigner/private/qdesigner_utils_p.h>

namespace {

// Designer hands a text it read from a form file as its own translatable text value.
QVariant plainValue(const QVariant& value)
{
    using qdesigner_internal::PropertySheetStringValue;
    if (value.metaType() == QMetaType::fromType<PropertySheetStringValue>())
        return value.value<PropertySheetStringValue>().value();
    return value;
}

} // namespace

ControlPropertySheet::ControlPropertySheet(host::UserControl* control,
    QDesignerPropertySheetExtension* standard,
    QDesignerDynamicPropertySheetExtension* standardDynamic)
    : QObject(control)
    , control_(control)
    , standard_(standard)
    , standardDynamic_(standardDynamic)
    , properties_(host::FormProperty::listOf(*control))
{ }

// Designer's own sheet grows when a dynamic property is added, so the published
// properties are counted from its current end.
const host::FormProperty* ControlPropertySheet::published(int index) const
{
    const int position = index - standard_->count();
    if (position < 0 || position >= properties_.size())
        return nullptr;
    return &properties_[position];
}

int ControlPropertySheet::count() const
{
    return standard_->count() + int(properties_.size());
}

int ControlPropertySheet::indexOf(const QString& name) const
{
    for (int position = 0; position < properties_.size(); ++position)
        if (properties_[position].name() == name)
            return standard_->count() + position;
    return standard_->indexOf(name);
}

QString ControlPropertySheet::propertyName(int index) const
{
    if (const host::FormProperty* property = published(index))
        return property->name();
    return standard_->propertyName(index);
}

QString ControlPropertySheet::propertyGroup(int index) const
{
    if (published(index))
        return QString::fromLatin1(control_->metaObject()->className());
    return standard_->propertyGroup(index);
}

void ControlPropertySheet::setPropertyGroup(int index, const QString& group)
{
    if (!published(index))
        standard_->setPropertyGroup(index, group);
}

bool ControlPropertySheet::hasReset(int index) const
{
    return published(index) ? false : standard_->hasReset(index);
}

bool ControlPropertySheet::reset(int index)
{
    return published(index) ? false : standard_->reset(index);
}

bool ControlPropertySheet::isVisible(int index) const
{
    return published(index) ? true : standard_->isVisible(index);
}

void ControlPropertySheet::setVisible(int index, bool visible)
{
    if (!published(index))
        standard_->setVisible(index, visible);
}

bool ControlPropertySheet::isAttribute(int index) const
{
    return published(index) ? false : standard_->isAttribute(index);
}

void ControlPropertySheet::setAttribute(int index, bool attribute)
{
    if (!published(index))
        standard_->setAttribute(index, attribute);
}

// A property the control cannot give at the moment shows no value.
QVariant ControlPropertySheet::property(int index) const
{
    const host::FormProperty* property = published(index);
    if (!property)
        return standard_->property(index);
    try {
        return property->read(*control_);
    } catch (const rec::Error&) {
        return QVariant();
    }
}

// A read-only property keeps its value; a refused value leaves the property as it was.
void ControlPropertySheet::setProperty(int index, const QVariant& value)
{
    const host::FormProperty* property = published(index);
    if (!property) {
        standard_->setProperty(index, value);
        return;
    }
    if (!property->isWritable())
        return;
    try {
        property->write(*control_, plainValue(value));
    } catch (const rec::Error& error) {
        qWarning("%s: %s refused the value: %s", qPrintable(control_->objectName()),
            qPrintable(property->name()), qPrintable(error.description()));
    }
}

bool ControlPropertySheet::isChanged(int index) const
{
    if (const host::FormProperty* property = published(index))
        return changed_.contains(property->name());
    return standard_->isChanged(index);
}

void ControlPropertySheet::setChanged(int index, bool changed)
{
    const host::FormProperty* property = published(index);
    if (!property)
        standard_->setChanged(index, changed);
    else if (changed && property->isWritable())
        changed_.insert(property->name());
    else
        changed_.remove(property->name());
}

// A read-only property is shown greyed, its value not editable.
bool ControlPropertySheet::isEnabled(int index) const
{
    if (const host::FormProperty* property = published(index))
        return property->isWritable();
    return standard_->isEnabled(index);
}

bool ControlPropertySheet::dynamicPropertiesAllowed() const
{
    return standardDynamic_->dynamicPropertiesAllowed();
}

int ControlPropertySheet::addDynamicProperty(const QString& propertyName, const QVariant& value)
{
    if (!canAddDynamicProperty(propertyName))
        return -1;
    return standardDynamic_->addDynamicProperty(propertyName, value);
}

bool ControlPropertySheet::removeDynamicProperty(int index)
{
    return published(index) ? false : standardDynamic_->removeDynamicProperty(index);
}

// Designer writes a dynamic property with stdset="0", so that uic sets it by name
// rather than through a setter of that name; a published property the form changed
// is written so.
bool ControlPropertySheet::isDynamicProperty(int index) const
{
    if (published(index))
        return isChanged(index);
    return standardDynamic_->isDynamicProperty(index);
}

bool ControlPropertySheet::canAddDynamicProperty(const QString& propertyName) const
{
    for (const host::FormProperty& property : properties_)
        if (property.name() == propertyName)
            return false;
    return standardDynamic_->canAddDynamicProperty(propertyName);
}
