/*
 * Keeps the gradients painted on the surface as layers and draws them on demand. Each layer
 * records its colours, the size it was painted at and the rectangle where it still shows. resize
 * and paintGradient trim or drop layers, and draw repaints the button face with the layers over
 * it, oldest first.
 */
#include "GradientSurface.h"

#include "GradientBands.h"

#include <QPainter>
#include <algorithm>

void GradientSurface::resize(const QSize& size)
{
    size_ = size;
    const QRect kept(QPoint(0, 0), size);
    // Shrinking trims each layer; growing never enlarges a layer, so the new area shows the button
    // face.
    for (Layer& layer : layers_)
        layer.showing &= kept;
    // A layer with nothing left showing is dropped, which keeps the list short as the surface is
    // resized.
    std::erase_if(layers_, [](const Layer& layer) { return layer.showing.isEmpty(); });
}

void GradientSurface::paintGradient(host::OleColor start, host::OleColor stop)
{
    if (size_.isEmpty() || (start == 0 && stop == 0))
        return;
    // The covered area is clipped to the surface, because a layer's showing rectangle never
    // reaches past the surface.
    const QRect covered = GradientBands::paintedArea(size_) & QRect(QPoint(0, 0), size_);
    // Older gradients that the new one hides entirely are never seen again.
    std::erase_if(
        layers_, [&covered](const Layer& layer) { return covered.contains(layer.showing); });
    // The layer keeps the size it was painted at, so after a later resize it redraws its bands at
    // the old scale inside what still shows.
    layers_.push_back({ size_, start, stop, covered });
}

void GradientSurface::draw(QPainter& painter, const QRect& area) const
{
    const QRect exposed = area & QRect(QPoint(0, 0), size_);
    if (exposed.isEmpty())
        return;
    // The button face goes under everything, so pixels no layer shows come out as the face colour.
    painter.fillRect(exposed, host::ColorValue::toQColor(host::ColorValue::ButtonFace));
    for (const Layer& layer : layers_) {
        const QRect clip = layer.showing & exposed;
        if (clip.isEmpty())
            continue;
        painter.save();
        painter.setClipRect(clip);
        // The clip limits each layer to its own showing part of the exposed area, so a newer layer
        // drawn later covers the older ones only where it shows.
        GradientBands::paint(painter, layer.paintedAt, layer.start, layer.stop);
        painter.restore();
    }
}

QImage GradientSurface::image() const
{
    if (size_.isEmpty())
        return {};
    // An RGB32 image has no alpha, and draw fills the whole rectangle with the face colour first,
    // so every pixel is set.
    QImage image(size_, QImage::Format_RGB32);
    QPainter painter(&image);
    draw(painter, image.rect());
    return image;
}
