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
    : m_size(handleSize)
{ }

QRectF FrameHandles::handleRect(zorHandleClicked handle, QSizeF area) const
{
    const int column = int(handle) % 3;
    const int row = int(handle) / 3;
    const qreal lefts[] = { 0, (area.width() - m_size) / 2, area.width() - m_size };
    const qreal tops[] = { 0, (area.height() - m_size) / 2, area.height() - m_size };
    return QRectF(lefts[column], tops[row], m_size, m_size);
}

QRect FrameHandles::borderRect(QSizeF area) const
{
    return QRect(m_size, m_size, std::max(0, rounded(area.width() - 2 * m_size)),
        std::max(0, rounded(area.height() - 2 * m_size)));
}

bool FrameHandles::contains(zorHandleClicked handle, QPointF pointer, QSizeF area) const
{
    const QRectF square = handleRect(handle, area);
    // Positions above or left of the frame arrive while the button is held after the
    // pointer has left it; the top row and the left column keep them.
    const bool openAbove = int(handle) / 3 == 0;
    const bool openLeft = int(handle) % 3 == 0;
    const bool withinX
        = (openLeft || pointer.x() >= square.left()) && pointer.x() <= square.right();
    const bool withinY
        = (openAbove || pointer.y() >= square.top()) && pointer.y() <= square.bottom();
    return withinX && withinY;
}

std::optional<zorHandleClicked> FrameHandles::hitTest(QPointF pointer, QSizeF area) const
{
    for (int index = 0; index < handleCount; ++index) {
        const auto handle = zorHandleClicked(index);
        if (contains(handle, pointer, area))
            return handle;
    }
    return std::nullopt;
}
