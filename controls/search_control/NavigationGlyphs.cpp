/*
 * Draws the navigation pictures in black, antialiased, on transparent pixmaps that are 13 pixels
 * tall and as wide as each picture asks. Each picture is one triangle, and the first-record
 * picture also has a bar before its triangle.
 */
#include "NavigationGlyphs.h"

#include <QPainter>
#include <QPolygon>
#include <functional>

namespace NavigationGlyphs {

namespace {

constexpr int Height = 13;

QPixmap blank(int width)
{
    QPixmap picture(width, Height);
    picture.fill(Qt::transparent);
    return picture;
}

// A filled triangle whose point is at tipX, its base at baseX.
void drawTriangle(QPainter& painter, int tipX, int baseX)
{
    // With Height 13 the tip sits at y 6 and the base runs from y 1 to y 11, so a tip left of its
    // base points left.
    const QPolygon triangle { { tipX, Height / 2 }, { baseX, 1 }, { baseX, Height - 2 } };
    painter.drawPolygon(triangle);
}

QPixmap drawn(int width, const std::function<void(QPainter&)>& draw)
{
    QPixmap picture = blank(width);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::black);
    draw(painter);
    return picture;
}

} // namespace

QPixmap first()
{
    return drawn(18, [](QPainter& painter) {
        // The bar is 2 pixels wide and stands just left of the triangle's tip at x 6.
        painter.drawRect(3, 1, 2, Height - 3);
        drawTriangle(painter, 6, 15);
    });
}

QPixmap previous()
{
    return drawn(14, [](QPainter& painter) { drawTriangle(painter, 3, 11); });
}

QPixmap next()
{
    return drawn(14, [](QPainter& painter) { drawTriangle(painter, 11, 3); });
}

} // namespace NavigationGlyphs
