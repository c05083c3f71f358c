// A control's page in Qt Designer's property editor: Designer's own sheet (the
// QObject and QWidget properties, dynamic properties) followed by a section named
// after the control's class with its published properties, read from the control's
// member table. A published property Designer changed is saved to the form as a
// property set by name (stdset="0"), which uic and QUiLoader hand back to the
// control through QObject::setProperty.
#pragma once

#include "host/FormProperty.h"
#include "host/UserControl.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtDesigner/QDesignerDynamicPropertySheetExtension>
#include <QtDesigner/QDesignerPropertySheetExtension>

class ControlPropertySheet : public QObject,
                             public QDesignerPropertySheetExtension,
                             public QDesignerDynamicPropertySheetExtension
{
    Q_OBJECT
    Q_INTERFACES(QDesignerPropertySheetExtension QDesignerDynamicPropertySheetExtension)

public:
    // standard and standardDynamic are Designer's own sheets of the control.
    ControlPropertySheet(host::UserControl* control, QDesignerPropertySheetExtension* standard,
        QDesignerDynamicPropertySheetExtension* standardDynamic);

    int count() const override;
    int indexOf(const QString& name) const override;
    QString propertyName(int index) const override;
    QString propertyGroup(int index) const override;
    void setPropertyGroup(int index, const QString& group) override;
    bool hasReset(int index) const override;
    bool reset(int index) override;
    bool isVisible(int index) const override;
    void setVisible(int index, bool visible) override;
    bool isAttribute(int index) const override;
    void setAttribute(int index, bool attribute) override;
    QVariant property(int index) const override;
    void setProperty(int index, const QVariant& value) override;
    bool isChanged(int index) const override;
    void setChanged(int index, bool changed) override;
    bool isEnabled(int index) const override;

    bool dynamicPropertiesAllowed() const override;
    int addDynamicProperty(const QString& propertyName, const QVariant& value) override;
    bool removeDynamicProperty(int index) override;
    bool isDynamicProperty(int index) const override;
    bool canAddDynamicProperty(const QString& propertyName) const override;

private:
    // The published property at a sheet index, or none for one of Designer's own.
    const host::FormProperty* published(int index) const;

    QPointer<host::UserControl> control_;
    QDesignerPropertySheetExtension* standard_;
    QDesignerDynamicPropertySheetExtension* standardDynamic_;
    QList<host::FormProperty> properties_;
    QSet<QString> changed_;
};
