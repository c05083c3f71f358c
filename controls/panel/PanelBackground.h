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

    QRectF twipGeometry() const { return m_twips; }
    void setTwipGeometry(const QRectF& twips);
    host::OleColor color() const { return m_color; }
    void setColor(host::OleColor color);
    qint16 shape() const { return m_shape; }
    void setShape(qint16 shape);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF m_twips;
    host::OleColor m_color = 0xFF0000;
    qint16 m_shape = Rectangle;
};
