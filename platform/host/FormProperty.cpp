/*
 * Turns a UserControl's member table into form properties. Each getter is called once, the type of
 * the value it returns decides the kind, and a matching setter decides whether the property is
 * writable. read and write then convert between the member's own value types and the forms a form
 * file keeps: colour numbers to and from QColor, and other numbers to int or double.
 */
#include "FormProperty.h"

#include "OleColor.h"
#include "UserControl.h"
#include "recordset/Error.h"

#include <QFont>

namespace host {

namespace {

// The members hold colour numbers (OleColor) and no other unsigned 32-bit values.
bool isColourNumber(QMetaType type)
{
    return type == QMetaType::fromType<OleColor>();
}

bool isWholeNumber(QMetaType type)
{
    // Short, unsigned short, int and long count as whole; other integer types, such as unsigned
    // int, get no kind at all.
    switch (type.id()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::Long:
        return true;
    default:
        return false;
    }
}

bool isNumber(QMetaType type)
{
    return isWholeNumber(type) || type.id() == QMetaType::Float || type.id() == QMetaType::Double;
}

std::optional<FormPropertyKind> kindOf(QMetaType type)
{
    if (type == QMetaType::fromType<bool>())
        return FormPropertyKind::Boolean;
    if (isColourNumber(type))
        return FormPropertyKind::Colour;
    if (type == QMetaType::fromType<QFont>())
        return FormPropertyKind::Font;
    if (type == QMetaType::fromType<QString>())
        return FormPropertyKind::Text;
    if (isNumber(type))
        return FormPropertyKind::Number;
    return std::nullopt;
}

} // namespace

FormProperty::FormProperty(QString name, FormPropertyKind kind, bool writable)
    : name_(std::move(name))
    , kind_(kind)
    , writable_(writable)
{ }

std::optional<FormProperty> FormProperty::describe(
    const UserControl& control, const QString& name, const QVariant& value)
{
    // The kind comes from the value's runtime type, so an invalid value gives no property.
    const std::optional<FormPropertyKind> kind = kindOf(value.metaType());
    if (!kind)
        return std::nullopt;
    const bool writable = control.memberTable().has(name, SlotKind::PropertyPut);
    return FormProperty(name, *kind, writable);
}

// A property that cannot be read in the control's present state is left out.
QList<FormProperty> FormProperty::listOf(const UserControl& control)
{
    QList<FormProperty> first;
    QList<FormProperty> others;
    for (const MemberSlot& slot : control.memberTable().memberSlots()) {
        if (slot.kind != SlotKind::PropertyGet)
            continue;
        QVariant value;
        try {
            value = slot.get(control);
        } catch (const rec::Error&) {
            // Only rec::Error is caught here; any other exception from a getter leaves listOf.
            continue;
        }
        if (std::optional<FormProperty> property = describe(control, slot.name, value))
            (slot.setFirst ? first : others).append(*property);
    }
    return first + others;
}

std::optional<FormProperty> FormProperty::find(const UserControl& control, const QString& name)
{
    const MemberSlot* slot = control.memberTable().find(name, SlotKind::PropertyGet);
    // The table's lookup ignores case, but a form property must be named exactly, so 'caption'
    // does not find a member 'Caption'.
    if (!slot || slot->name != name)
        return std::nullopt;
    return describe(control, slot->name, slot->get(control));
}

QVariant FormProperty::read(const UserControl& control) const
{
    const QVariant value = control.memberTable().find(name_, SlotKind::PropertyGet)->get(control);
    switch (kind_) {
    case FormPropertyKind::Colour:
        return ColorValue::toFormColor(value.value<OleColor>());
    case FormPropertyKind::Number:
        // Form editors offer spin boxes for int and double only.
        return isWholeNumber(value.metaType()) ? QVariant(value.toInt())
                                               : QVariant(value.toDouble());
    default:
        return value;
    }
}

void FormProperty::write(UserControl& control, const QVariant& formValue) const
{
    // Only a QColor given for a colour property is turned back into a colour number; anything else
    // goes to putProperty as given.
    if (kind_ == FormPropertyKind::Colour && formValue.metaType() == QMetaType::fromType<QColor>())
        control.putProperty(
            name_, QVariant::fromValue(ColorValue::fromFormColor(formValue.value<QColor>())));
    else
        control.putProperty(name_, formValue);
}

} // namespace host
