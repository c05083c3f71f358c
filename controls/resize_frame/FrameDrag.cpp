#include "FrameDrag.h"

#include <QSizeF>

FrameDrag::FrameDrag(FrameHandles handles)
    : m_handles(handles)
{ }

void FrameDrag::press(QPoint pointer, const QRect& geometry)
{
    m_buttonDown = true;
    m_pressPointer = pointer;
    m_pressGeometry = geometry;
}

FrameDrag::MoveOutcome FrameDrag::move(QPoint pointer, const QRect& geometry)
{
    MoveOutcome outcome;
    outcome.geometry = geometry;
    outcome.handleHit = m_handles.hitTest(pointer, QSizeF(geometry.size()));
    if (outcome.handleHit)
        m_mouseOverHandle = *outcome.handleHit;

    if (m_buttonDown && !m_dragging && pointer != m_pressPointer)
        m_dragging = true;
    if (!m_dragging)
        return outcome;

    outcome.geometry = stepped(pointer, geometry);
    outcome.dragActive = true;
    return outcome;
}

std::optional<QRect> FrameDrag::release(const QRect& geometry)
{
    m_buttonDown = false;
    if (!m_dragging)
        return std::nullopt;
    m_dragging = false;
    return innerRect(geometry);
}

QRect FrameDrag::innerRect(const QRect& geometry) const
{
    const int size = m_handles.handleSize();
    return QRect(geometry.left() + size, geometry.top() + size, geometry.width() - 2 * size,
        geometry.height() - 2 * size);
}

QRect FrameDrag::stepped(QPoint pointer, const QRect& geometry) const
{
    const QPoint delta = pointer - m_pressPointer;
    const QRect& press = m_pressGeometry;
    QRect next = geometry;
    switch (m_mouseOverHandle) {
    case zorHandleClicked::TopLeft:
        next.moveTopLeft(geometry.topLeft() + delta);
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
        return next;
    }
}

QRect FrameDrag::keptOpen(QRect geometry, bool leftEdgeMoves, bool topEdgeMoves) const
{
    const int smallest = 2 * m_handles.handleSize();
    if (geometry.width() < smallest) {
        if (leftEdgeMoves)
            geometry.moveLeft(m_pressGeometry.left() + m_pressGeometry.width() - smallest);
        geometry.setWidth(smallest);
    }
    if (geometry.height() < smallest) {
        if (topEdgeMoves)
            geometry.moveTop(m_pressGeometry.top() + m_pressGeometry.height() - smallest);
        geometry.setHeight(smallest);
    }
    return geometry;
}
