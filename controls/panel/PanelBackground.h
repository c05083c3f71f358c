// The decorative shape on a collapsible panel: a filled rectangle, square, oval, circle,
// rounded rectangle or rounded square, placed and sized in twips.
#pragma once

#include "host/OleColor.h"

#include <QRectF>
#include <QWidget>

class PanelBackground : public QWidget
{
    Q_OBJECT

public:
    enum Shape { Rectangle, Square, Oval, Circle, RoundedRectangle, RoundedSquare };

    explicit PanelBackground(QWidget* parent);

    QRectF twipGeometry() const { return twips_; }
    void setTwipGeometry(const QRectF& twips);
    host::OleColor color() const { return color_; }
    void setColor(host::OleColor color);
    qint16 shape() const { return shape_; }
    void setShape(qint16 shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF twips_;
    host::OleColor color_ = 0xFF0000;
    qint16 shape_ = Rectangle;
};
