// The press, move and release cycle of a resize frame: which handle the pointer is over,
// when a drag starts, and where each drag step puts the frame. Lengths in twips; the
// frame's geometry is given in its container, the pointer in the frame.
#pragma once

#include "FrameHandles.h"

#include <QPoint>
#include <QRect>
#include <optional>

class FrameDrag
{
public:
    struct MoveOutcome
    {
        std::optional<zorHandleClicked> handleHit;
        bool dragActive = false; // a Draging notification is due
        QRect geometry; // the frame after the step
    };

    explicit FrameDrag(FrameHandles handles = FrameHandles());

    const FrameHandles& handles() const { return handles_; }
    zorHandleClicked mouseOverHandle() const { return mouseOverHandle_; }
    void setMouseOverHandle(zorHandleClicked handle) { mouseOverHandle_ = handle; }
    bool isButtonDown() const { return buttonDown_; }
    bool isDragging() const { return dragging_; }

    void press(QPoint pointer, const QRect& geometry);
    MoveOutcome move(QPoint pointer, const QRect& geometry);
    // The inner rectangle in the container, when a drag ends with this release.
    std::optional<QRect> release(const QRect& geometry);

    // The rectangle inside the handles, in the container.
    QRect innerRect(const QRect& geometry) const;

private:
    QRect stepped(QPoint pointer, const QRect& geometry) const;
    // Keeps the inner size at zero or more while the far edges stay put.
    QRect keptOpen(QRect geometry, bool leftEdgeMoves, bool topEdgeMoves) const;

    FrameHandles handles_;
    zorHandleClicked mouseOverHandle_ = zorHandleClicked::TopLeft;
    bool buttonDown_ = false;
    bool dragging_ = false;
    QPoint pressPointer_;
    QRect pressGeometry_;
};
