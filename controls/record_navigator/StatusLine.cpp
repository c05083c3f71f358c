/*
 * The tool tip is kept in step by checking the fit again whenever the text, size or font changes.
 * paintEvent draws only an elided copy, so text() keeps the whole text. A namespace-scope
 * registration supplies the accessibility factory that gives StatusLine objects the status bar
 * role.
 */
#include "StatusLine.h"

#include "frame/AccessibleFactoryRegistration.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

namespace {

QAccessibleInterface* statusLineFactory(const QString& className, QObject* object)
{
    // Only objects whose class name is StatusLine get the status bar role. For any other object,
    // returning nullptr lets Qt try its other factories.
    if (className != QLatin1String("StatusLine") || !object || !object->isWidgetType())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StatusBar);
}

const zor::AccessibleFactoryRegistration registration(statusLineFactory);

} // namespace

StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent)
{ }

void StatusLine::showText(const QString& text)
{
    setText(text);
    // The accessible name carries the text, and the NameChanged event tells assistive tools about
    // it.
    setAccessibleName(text);
    refreshToolTip();
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
}

bool StatusLine::textFits() const
{
    // Compares the text's pixel width in the current font with the content width, less the indent
    // on both sides.
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width() - 2 * indent();
}

void StatusLine::refreshToolTip()
{
    setToolTip(textFits() ? QString() : text());
}

void StatusLine::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    refreshToolTip();
}

void StatusLine::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        refreshToolTip();
}

void StatusLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Negative indents count as zero when the area is laid out.
    const QRect area = contentsRect().adjusted(qMax(indent(), 0), 0, -qMax(indent(), 0), 0);
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(
        &painter, area, int(alignment()), palette(), isEnabled(), shown, foregroundRole());
}
