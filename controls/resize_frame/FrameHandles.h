// Where the nine grab handles and the dotted outline of a resize frame lie in its
// drawing area, and which handle a pointer position falls on. Lengths in twips.
#pragma once

#include "frame/ZorvantEnums.h"

#include <QPointF>
#include <QRect>
#include <QRectF>
#include <QSizeF>
#include <optional>

class FrameHandles
{
public:
    // Handles are laid out and hit-tested in zorHandleClicked order, three to a row.
    static constexpr int handleCount = 9;

    explicit FrameHandles(int handleSize = 135);

    int handleSize() const { return size_; }

    QRectF handleRect(zorHandleClicked handle, QSizeF area) const;
    // The outline, inset by one handle on every side; never of negative size.
    QRect borderRect(QSizeF area) const;
    std::optional<zorHandleClicked> hitTest(QPointF pointer, QSizeF area) const;

private:
    bool contains(zorHandleClicked handle, QPointF pointer, QSizeF area) const;

    int size_;
};
