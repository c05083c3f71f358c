/*
 * Draws the panel's decorative shape and keeps its place in twips. setTwipGeometry stores the twip
 * rectangle and derives the pixel geometry from it. paintEvent fills with color_, outlines in the
 * palette's text colour and fits the square kinds into the shorter side.
 */
#include "PanelBackground.h"

#include "host/Twips.h"
#include "resize_frame/TwipPlacement.h"

#include <QPainter>
#include <algorithm>

PanelBackground::PanelBackground(QWidget* parent)
    : QWidget(parent)
{
    // Presses inside the shape reach what lies below it: the design frame while the form
    // is designed, the panel surface when it runs.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PanelBackground::setTwipGeometry(const QRectF& twips)
{
    twips_ = twips;
    // Each edge is converted on its own, so shapes that share an edge in twips also share it in
    // pixels.
    const int left = Twips::toPixels(twips.left(), this);
    const int top = Twips::toPixels(twips.top(), this);
    const int right = Twips::toPixels(twips.right(), this);
    const int bottom = Twips::toPixels(twips.bottom(), this);
    // A right or bottom edge before the left or top edge gives a zero size, not a negative one.
    setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

void PanelBackground::setColor(host::OleColor color)
{
    color_ = color;
    update();
}

void PanelBackground::setShape(qint16 shape)
{
    shape_ = shape;
    update();
}

void PanelBackground::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(host::ColorValue::toQColor(color_));
    painter.setPen(palette().color(QPalette::WindowText));

    // Half a pixel in on each side keeps the antialiased outline inside the widget.
    QRectF area = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool square = shape_ == Square || shape_ == Circle || shape_ == RoundedSquare;
    if (square) {
        // An area of 200 × 104 gives a 104 × 104 square centred in it.
        const qreal side = std::min(area.width(), area.height());
        area = QRectF(area.center() - QPointF(side / 2, side / 2), QSizeF(side, side));
    }
    switch (shape_) {
    case Oval:
    case Circle:
        painter.drawEllipse(area);
        break;
    case RoundedRectangle:
    case RoundedSquare: {
        // The corner radius is an eighth of the shorter side: 200 × 104 gives 13.
        const qreal radius = std::min(area.width(), area.height()) / 8;
        painter.drawRoundedRect(area, radius, radius);
        break;
    }
    // Rectangle, Square and any value outside the enum land here; an unknown value is not made
    // square.
    default:
        painter.drawRect(area);
        break;
    }
}
