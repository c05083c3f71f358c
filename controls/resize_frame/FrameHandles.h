// Where the nine grab handles and the dotted outline of a resize frame lie in its
// drawing area, and which handle a pointer position falls on. Lengths in twips.
#pragma once

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <optional>

class FrameHandles
{
public:
    // Handles in layout and hit-test order; the values are those of zorHandleClicked.
    enum Handle {
        TopLeft,
        TopCenter,
        TopRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        BottomLeft,
        BottomCenter,
        BottomRight,
        None
    };
    static constexpr int handleCount = 9;

    explicit FrameHandles(int handleSize = 135);

    int handleSize() const { return m_size; }

    QRectF handleRect(Handle handle, QSizeF area) const;
    // The outline, inset by one handle on every side; never of negative size.
    QRect borderRect(QSizeF area) const;
    std::optional<Handle> hitTest(QPointF pointer, QSizeF area) const;

private:
    bool contains(Handle handle, QPointF pointer, QSizeF area) const;

    int m_size;
};
