/*
 * Paints the gradient button's focus frame over a translucent wash, leaving the control beneath
 * visible.
 */
#include "FocusOverlay.h"

#include <QPainter>

FocusOverlay::FocusOverlay(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

void FocusOverlay::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A faint white wash lightens the surface, a 2-pixel black border follows the edge, and a
    // dotted frame sits about 4 pixels inside it.
    painter.fillRect(rect(), QColor(255, 255, 255, 60));
    painter.setPen(QPen(QColor(0, 0, 0), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
    painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
    painter.drawRect(rect().adjusted(4, 4, -5, -5));
}
