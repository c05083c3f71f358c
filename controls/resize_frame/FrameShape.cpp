/*
 * Paints a handle as a filled rectangle, or the outline as a one-pixel dotted rectangle, in the
 * palette's WindowText colour, and lets mouse events pass through to the frame.
 */
#include "FrameShape.h"

#include <QPainter>

FrameShape::FrameShape(Style style, const QString& name, QWidget* parent)
    : QWidget(parent)
    , style_(style)
{
    setObjectName(name);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void FrameShape::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor ink = palette().color(QPalette::WindowText);
    if (style_ == SolidSquare) {
        painter.fillRect(rect(), ink);
        return;
    }
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    // Inset by one pixel so the right and bottom lines fall inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
