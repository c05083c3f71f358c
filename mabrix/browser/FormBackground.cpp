/*
 * Fills the widget with the palette's window brush, then draws the picture unscaled at its top
 * left.
 */
#include "FormBackground.h"

#include <QPainter>

FormBackground::FormBackground(const QPixmap& picture, QWidget* parent)
    : QWidget(parent)
    , picture_(picture)
{ }

void FormBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawPixmap(0, 0, picture_);
}
