/*
 * Supplies the accessibility interface for ZorColorfulControl. A factory is registered by a static
 * object when the library loads. Role, name and actions are worked out on each query from the
 * control's focus policy, caption visibility, tool tip and enabled state. Children are the
 * controls placed on the surface, taken from ContainedControls().
 */
#include "GradientButtonAccessible.h"

#include "ZorColorfulControl.h"

#include "frame/AccessibleFactoryRegistration.h"

namespace {

// A caption as read aloud: "&Add" is "Add", "R&&D" is "R&D".
QString withoutMnemonic(const QString& caption)
{
    QString text;
    text.reserve(caption.size());
    // For "R&&D" the first '&' at index 1 is skipped and the second one is kept, giving "R&D"; a
    // trailing '&' has nothing after it and is kept.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && i + 1 < caption.size())
            ++i;
        text.append(caption.at(i));
    }
    return text;
}

QAccessibleInterface* gradientButtonFactory(const QString& className, QObject* object)
{
    // The interface is created only for this exact class name and only for a widget object,
    // because the cast below assumes a ZorColorfulControl.
    if (className != QLatin1String("ZorColorfulControl") || !object || !object->isWidgetType())
        return nullptr;
    return new GradientButtonAccessible(static_cast<ZorColorfulControl*>(object));
}

const zor::AccessibleFactoryRegistration registration(gradientButtonFactory);

} // namespace

GradientButtonAccessible::GradientButtonAccessible(ZorColorfulControl* control)
    : QAccessibleWidget(control, QAccessible::Button)
{ }

ZorColorfulControl* GradientButtonAccessible::control() const
{
    return static_cast<ZorColorfulControl*>(widget());
}

QAccessible::Role GradientButtonAccessible::role() const
{
    // A surface that cannot take focus is reported as a pane, which also removes the press action
    // in actionNames().
    return control()->focusPolicy() == Qt::NoFocus ? QAccessible::Pane : QAccessible::Button;
}

QString GradientButtonAccessible::text(QAccessible::Text t) const
{
    // Any other text kind, or a name set explicitly by the program, is left to the base class.
    if (t != QAccessible::Name || !control()->accessibleName().isEmpty())
        return QAccessibleWidget::text(t);
    // A button that shows its picture instead of its caption is named by the picture's
    // tool tip.
    return control()->TextVisible() ? withoutMnemonic(control()->Caption())
                                    : control()->ToolTipText();
}

QList<QWidget*> GradientButtonAccessible::children() const
{
    return control()->ContainedControls();
}

int GradientButtonAccessible::childCount() const
{
    return int(children().size());
}

QAccessibleInterface* GradientButtonAccessible::child(int index) const
{
    const QList<QWidget*> widgets = children();
    if (index < 0 || index >= widgets.size())
        return nullptr;
    return QAccessible::queryAccessibleInterface(widgets.at(index));
}

int GradientButtonAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    // A child whose object is not a widget gives a null pointer, which indexOf does not find, so
    // the result is -1.
    return int(children().indexOf(qobject_cast<QWidget*>(child->object())));
}

QStringList GradientButtonAccessible::actionNames() const
{
    // A pane, or a disabled button, offers no actions.
    if (role() != QAccessible::Button || !control()->isEnabled())
        return {};
    return { pressAction() };
}

void GradientButtonAccessible::doAction(const QString& actionName)
{
    // Enabled is checked again here, because a tool may call the action without asking for
    // actionNames() first.
    if (actionName == pressAction() && control()->isEnabled())
        control()->clickAction();
}
