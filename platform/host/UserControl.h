// The base of every control a host places on its form: the lifecycle calls
// (InitProperties on first placement, ReadProperties/WriteProperties with the
// host's store), PropertyChanged, ambient values, contained controls and the
// published member table for calls by name or dispatch identifier.
//
// Events are Qt signals declared in slot order; by-reference arguments are
// reference parameters (short& KeyAscii, bool& Cancel), so a handler on a
// direct connection changes the caller's variable.
//
// A form built by uic or QUiLoader sets a control's published properties by name
// (QObject::setProperty), which makes them dynamic properties; the control takes
// each such value into the published member of that name and drops the dynamic
// property, so that the member table stays where the value lives.
//
// Contained controls are the host's widgets placed inside a container control,
// as opposed to the control's own inner widgets: a control calls markOwnWidget
// on each of its inner widgets once it has created them; every other child
// widget is a contained control.
#pragma once

#include "AmbientProperties.h"
#include "HostExport.h"
#include "MemberTable.h"
#include "PropertyBag.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <optional>

namespace host {

class ZORVANT_HOST_EXPORT UserControl : public QWidget
{
    Q_OBJECT
public:
    explicit UserControl(QWidget* parent = nullptr);
    ~UserControl() override;

    virtual void InitProperties();
    virtual void ReadProperties(PropertyBag& bag);
    virtual void WriteProperties(PropertyBag& bag);

    // The host's ambient object; without one a control asks the control it sits
    // in, and at the top the defaults (run time, application font, button face).
    void setAmbient(std::shared_ptr<AmbientProperties> ambient);
    const AmbientProperties& Ambient() const;
    QString AmbientDisplayName() const { return objectName(); }
    QFont AmbientFont() const { return Ambient().Font(); }
    OleColor AmbientBackColor() const { return Ambient().BackColor(); }
    bool AmbientUserMode() const { return Ambient().UserMode(); }

    // Places a host widget inside this control (at its current position).
    void addContainedControl(QWidget* control);
    // Child widgets that are not the control's own, in the order they were added.
    QList<QWidget*> ContainedControls() const;
    bool isOwnWidget(const QWidget* widget) const;

    // Sets Enabled of any control: through its published Enabled property when
    // it has one, through QWidget otherwise.
    static void setControlEnabled(QWidget* control, bool value);

    virtual const MemberTable& memberTable() const;
    QVariant getProperty(const QString& name) const;
    QVariant getProperty(int dispid) const;
    void putProperty(const QString& name, const QVariant& value);
    void putProperty(int dispid, const QVariant& value);
    // Calls a published method; by-reference arguments come back in args as the
    // method left them. The forms with constant arguments drop what comes back.
    QVariant invoke(const QString& name, QVariantList& args);
    QVariant invoke(int dispid, QVariantList& args);
    QVariant invoke(const QString& name, const QVariantList& args = {});
    QVariant invoke(int dispid, const QVariantList& args = {});

    // The control's events (signals declared by its class) in slot order; an event's
    // dispatch identifier is its position, counted from 1.
    QStringList eventNames() const;
    static QStringList eventNamesOf(const QMetaObject& controlClass);
    std::optional<int> eventDispId(const QString& name) const;
    // Raises the event with args converted to its parameter types; by-reference
    // arguments come back in args as the handlers left them. An unknown event raises
    // HostError 438, a wrong argument count 450, an unconvertible argument 13.
    void raiseEvent(const QString& name, QVariantList& args);
    void raiseEvent(int dispid, QVariantList& args);

signals:
    void PropertyChanged(const QString& key);

protected:
    void markOwnWidget(QWidget* widget);
    bool event(QEvent* event) override;

private:
    static QList<int> eventIndicesOf(const QMetaObject& controlClass);
    void takeFormProperty(const QByteArray& name);

    std::shared_ptr<AmbientProperties> ambient_;
    QList<QPointer<QWidget>> ownWidgets_;
};

} // namespace host
