/*
 * Lays out the nine handles on a three-by-three grid taken from the handle value (column = value %
 * 3, row = value / 3). It also insets the outline by one handle. Hit-testing tries the handles in
 * value order, and the first that contains the point wins.
 */
#include "FrameHandles.h"

#include <algorithm>
#include <cmath>

namespace {

int rounded(qreal value)
{
    return int(std::nearbyint(value));
}

} // namespace

FrameHandles::FrameHandles(int handleSize)
    : size_(handleSize)
{ }

QRectF FrameHandles::handleRect(zorHandleClicked handle, QSizeF area) const
{
    // Value 5 gives column 2, row 1: the right end of the middle row.
    const int column = int(handle) % 3;
    const int row = int(handle) / 3;
    // For an area 1000 wide and 135-twip handles, the lefts are 0, 432.5 and 865.
    const qreal lefts[] = { 0, (area.width() - size_) / 2, area.width() - size_ };
    const qreal tops[] = { 0, (area.height() - size_) / 2, area.height() - size_ };
    return QRectF(lefts[column], tops[row], size_, size_);
}

QRect FrameHandles::borderRect(QSizeF area) const
{
    // Sizes are rounded to whole twips and held at zero or more. An area 200 wide gives width 0,
    // not -70.
    return QRect(size_, size_, std::max(0, rounded(area.width() - 2 * size_)),
        std::max(0, rounded(area.height() - 2 * size_)));
}

bool FrameHandles::contains(zorHandleClicked handle, QPointF pointer, QSizeF area) const
{
    const QRectF square = handleRect(handle, area);
    // Positions above or left of the frame arrive while the button is held after the
    // pointer has left it; the top row and the left column keep them.
    const bool openAbove = int(handle) / 3 == 0;
    const bool openLeft = int(handle) % 3 == 0;
    // Both edges count as inside, so a point on a shared edge belongs to the handle tested first.
    const bool withinX
        = (openLeft || pointer.x() >= square.left()) && pointer.x() <= square.right();
    const bool withinY
        = (openAbove || pointer.y() >= square.top()) && pointer.y() <= square.bottom();
    return withinX && withinY;
}

std::optional<zorHandleClicked> FrameHandles::hitTest(QPointF pointer, QSizeF area) const
{
    // Because the top row and left column reach outward, a point above and left of the frame
    // matches TopLeft first.
    for (int index = 0; index < handleCount; ++index) {
        const auto handle = zorHandleClicked(index);
        if (contains(handle, pointer, area))
            return handle;
    }
    return std::nullopt;
}
