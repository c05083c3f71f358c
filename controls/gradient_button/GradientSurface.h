// What the gradient button's surface shows. It keeps the gradients painted on it, each
// with the size it was painted at and the part of it still showing, instead of a bitmap
// the size of the control: a control of any size then costs the same, and a paint draws
// only the part that is exposed. The pixels are those of a persistent bitmap: the button
// face where nothing was painted, a newer gradient over an older one, and after a resize
// the old picture wherever the new size still holds it.
#pragma once

#include "host/OleColor.h"

#include <QImage>
#include <QRect>
#include <QSize>
#include <vector>

class QPainter;

class GradientSurface
{
public:
    QSize size() const { return size_; }
    // What lies beyond the new size is lost; what the old size did not reach shows the
    // button face.
    void resize(const QSize& size);
    // Paints the bands over the surface at its current size. Two black colours paint
    // nothing, and the surface keeps what it showed.
    void paintGradient(host::OleColor start, host::OleColor stop);
    // Draws the part area of the surface, in the surface's own coordinates.
    void draw(QPainter& painter, const QRect& area) const;
    // The whole surface as one image.
    QImage image() const;

private:
    struct Layer
    {
        QSize paintedAt;
        host::OleColor start;
        host::OleColor stop;
        QRect showing; // what neither a later gradient nor a shrinking has taken away
    };

    QSize size_;
    std::vector<Layer> layers_; // oldest first, over the button face
};
