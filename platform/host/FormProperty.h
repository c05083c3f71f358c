// One published property of a control as form tools see it (Qt Designer's property
// editor, the form files it writes, uic and QUiLoader): its name, the kind of value
// and editor it takes, and whether it can be set. Read from the control's member
// table, so that the table stays the one place a property is declared; the value
// is given in the form a form file keeps (a colour number as a QColor, a number
// as an int or a double) and taken back from that form.
#pragma once

#include "HostExport.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace host {

class UserControl;

enum class FormPropertyKind { Boolean, Colour, Font, Number, Text };

class ZORVANT_HOST_EXPORT FormProperty
{
public:
    // The control's readable properties in slot order, those set first ahead of the
    // others (a form sets them in this order); methods, events and properties of other
    // kinds (objects, pictures) are not form properties.
    static QList<FormProperty> listOf(const UserControl& control);
    static std::optional<FormProperty> find(const UserControl& control, const QString& name);

    const QString& name() const { return name_; }
    FormPropertyKind kind() const { return kind_; }
    bool isWritable() const { return writable_; }

    QVariant read(const UserControl& control) const;
    // Raises the member's HostError when the value is refused (383 for a read-only one).
    void write(UserControl& control, const QVariant& formValue) const;

private:
    FormProperty(QString name, FormPropertyKind kind, bool writable);
    static std::optional<FormProperty> describe(
        const UserControl& control, const QString& name, const QVariant& value);

    QString name_;
    FormPropertyKind kind_;
    bool writable_;
};

} // namespace host
