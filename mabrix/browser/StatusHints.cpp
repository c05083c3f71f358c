/*
 * Keeps two tables that map watched widgets to hint texts, one for pointer moves and one for
 * focus, and installs itself as each widget's event filter. eventFilter writes the matching hint
 * to panel 1 of the status bar and always passes the event on. A destroyed widget is removed from
 * both tables. A second registration of the same widget in one table replaces its hint.
 */
#include "StatusHints.h"

#include "widgets/StatusBar.h"

#include <QAbstractScrollArea>
#include <QEvent>

StatusHints::StatusHints(wdg::StatusBar& statusBar, QObject* parent)
    : QObject(parent)
    , statusBar_(statusBar)
{ }

void StatusHints::onPointerMove(QWidget* control, const QString& hint)
{
    // Moves without a pressed button reach a widget only while it tracks the mouse.
    control->setMouseTracking(true);
    watch(control, moveHints_, hint);
    // Mouse moves over a scroll area arrive at its viewport, so the viewport is watched with the
    // same hint.
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(control)) {
        scrollArea->viewport()->setMouseTracking(true);
        watch(scrollArea->viewport(), moveHints_, hint);
    }
}

void StatusHints::onFocus(QWidget* control, const QString& hint)
{
    watch(control, focusHints_, hint);
}

void StatusHints::watch(QWidget* control, QHash<QObject*, QString>& hints, const QString& hint)
{
    hints.insert(control, hint);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* gone) {
        moveHints_.remove(gone);
        focusHints_.remove(gone);
    });
}

bool StatusHints::eventFilter(QObject* watched, QEvent* event)
{
    const QHash<QObject*, QString>* hints = nullptr;
    if (event->type() == QEvent::MouseMove)
        hints = &moveHints_;
    else if (event->type() == QEvent::FocusIn)
        hints = &focusHints_;
    if (hints) {
        const auto hint = hints->constFind(watched);
        if (hint != hints->constEnd())
            statusBar_.setPanelText(1, *hint);
    }
    // The base filter does not stop the event, so the widget still receives it.
    return QObject::eventFilter(watched, event);
}
