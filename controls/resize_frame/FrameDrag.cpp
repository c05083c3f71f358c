/*
 * The drag state of a resize frame. press records the pointer and the frame's geometry, and move
 * hit-tests the handles and remembers the one last hovered. Once the button is held and the
 * pointer leaves its press point, move computes each step. That step uses the pointer's offset
 * from the press point and, for resizing, the geometry at press. release ends the drag and reports
 * the rectangle inside the handles.
 */
#include "FrameDrag.h"

#include <QSizeF>

FrameDrag::FrameDrag(FrameHandles handles)
    : handles_(handles)
{ }

void FrameDrag::press(QPoint pointer, const QRect& geometry)
{
    buttonDown_ = true;
    pressPointer_ = pointer;
    pressGeometry_ = geometry;
}

FrameDrag::MoveOutcome FrameDrag::move(QPoint pointer, const QRect& geometry)
{
    MoveOutcome outcome;
    outcome.geometry = geometry;
    // Over no handle, mouseOverHandle_ keeps its last value, so a drag uses the handle last
    // hovered.
    outcome.handleHit = handles_.hitTest(pointer, QSizeF(geometry.size()));
    if (outcome.handleHit)
        mouseOverHandle_ = *outcome.handleHit;

    // The drag starts only at the first held move away from the press point.
    if (buttonDown_ && !dragging_ && pointer != pressPointer_)
        dragging_ = true;
    if (!dragging_)
        return outcome;

    outcome.geometry = stepped(pointer, geometry);
    outcome.dragActive = true;
    return outcome;
}

std::optional<QRect> FrameDrag::release(const QRect& geometry)
{
    buttonDown_ = false;
    if (!dragging_)
        return std::nullopt;
    dragging_ = false;
    return innerRect(geometry);
}

QRect FrameDrag::innerRect(const QRect& geometry) const
{
    const int size = handles_.handleSize();
    return QRect(geometry.left() + size, geometry.top() + size, geometry.width() - 2 * size,
        geometry.height() - 2 * size);
}

QRect FrameDrag::stepped(QPoint pointer, const QRect& geometry) const
{
    // The pointer is measured in the frame. When the frame moves with it, the pointer returns to
    // the press point. Pressing at (50,50) and moving to (80,50) moves the frame 30 right, and the
    // next event is again near (50,50). For resizing, the frame's origin stays put, so delta is
    // the whole offset since the press.
    const QPoint delta = pointer - pressPointer_;
    const QRect& press = pressGeometry_;
    QRect next = geometry;
    switch (mouseOverHandle_) {
    case zorHandleClicked::TopLeft:
        next.moveTopLeft(geometry.topLeft() + delta);
        // Sizes are taken from the press geometry, so the right and bottom edges stay fixed. With
        // a press left of 1000 and a width of 2000, a left edge moved to 1100 gives a width of
        // 1900, and the right edge stays at 3000.
        next.setSize(QSize(press.width() - (next.left() - press.left()),
            press.height() - (next.top() - press.top())));
        return keptOpen(next, true, true);
    case zorHandleClicked::MiddleCenter:
        next.moveTopLeft(geometry.topLeft() + delta);
        return next;
    case zorHandleClicked::BottomLeft:
        next.moveLeft(geometry.left() + delta.x());
        next.setSize(
            QSize(press.width() - (next.left() - press.left()), press.height() + delta.y()));
        return keptOpen(next, true, false);
    case zorHandleClicked::BottomRight:
        next.setSize(QSize(press.width() + delta.x(), press.height() + delta.y()));
        return keptOpen(next, false, false);
    default:
        // Every other handle leaves the geometry unchanged.
        return next;
    }
}

QRect FrameDrag::keptOpen(QRect geometry, bool leftEdgeMoves, bool topEdgeMoves) const
{
    const int smallest = 2 * handles_.handleSize();
    if (geometry.width() < smallest) {
        if (leftEdgeMoves)
            geometry.moveLeft(pressGeometry_.left() + pressGeometry_.width() - smallest);
        geometry.setWidth(smallest);
    }
    if (geometry.height() < smallest) {
        if (topEdgeMoves)
            geometry.moveTop(pressGeometry_.top() + pressGeometry_.height() - smallest);
        geometry.setHeight(smallest);
    }
    return geometry;
}
