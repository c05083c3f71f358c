#include "FocusRect.h"

#include "FrameShape.h"

#include "frame/ControlRegistrar.h"
#include "host/NumberRounding.h"

#include <QMouseEvent>

namespace {

const zor::ControlRegistrar<FocusRect> registrar;

const char* const handleNames[FrameHandles::handleCount] = {
    "TopLeft",
    "TopCenter",
    "TopRight",
    "MiddleLeft",
    "MiddleCenter",
    "MiddleRight",
    "BottomLeft",
    "BottomCenter",
    "BottomRight",
};

const Qt::CursorShape handlePointers[FrameHandles::handleCount] = {
    Qt::SizeFDiagCursor,
    Qt::SizeVerCursor,
    Qt::SizeBDiagCursor,
    Qt::SizeHorCursor,
    Qt::SizeAllCursor,
    Qt::SizeHorCursor,
    Qt::SizeBDiagCursor,
    Qt::SizeVerCursor,
    Qt::SizeFDiagCursor,
};

qint16 rounded16(double value)
{
    return qint16(host::roundHalfEven(value));
}

} // namespace

FocusRect::FocusRect(QWidget* parent)
    : host::UserControl(parent)
    , m_placement(this)
{
    m_border = new FrameShape(FrameShape::DottedOutline, QStringLiteral("focusBorder"), this);
    markOwnWidget(m_border);
    for (int index = 0; index < FrameHandles::handleCount; ++index) {
        m_handles[index] = new FrameShape(
            FrameShape::SolidSquare, QString::fromLatin1(handleNames[index]), this);
        markOwnWidget(m_handles[index]);
    }
    setMouseTracking(true);
    setTwipGeometry(QRect(0, 0, designedWidth, designedHeight));
}

const host::MemberTable& FocusRect::memberTable() const
{
    static const host::MemberTable table {
        { "MouseOverHandle", host::MemberAccess::ReadWrite, 0x68030001 },
        { "SetSize", host::MemberAccess::Method, 0x60030002 },
        { "HandleWidthHeight", host::MemberAccess::ReadOnly, 0x68030000 },
    };
    return table;
}

int FocusRect::MouseOverHandle() const
{
    return m_drag.mouseOverHandle();
}

void FocusRect::setMouseOverHandle(int handle)
{
    m_drag.setMouseOverHandle(FrameHandles::Handle(handle));
}

qint16 FocusRect::HandleWidthHeight() const
{
    return qint16(m_drag.handles().handleSize());
}

void FocusRect::SetSize(qint16 Width, qint16 Height)
{
    const int handle = m_drag.handles().handleSize();
    QRect twips = twipGeometry();
    twips.setSize(QSize(2 * handle + Width, 2 * handle + Height));
    setTwipGeometry(twips);
}

void FocusRect::setTwipGeometry(const QRect& twips)
{
    m_placement.setTwips(twips);
    layoutShapes();
}

QRect FocusRect::pixelsOf(const QRectF& twips) const
{
    const int left = TwipPlacement::toPixels(twips.left(), this);
    const int top = TwipPlacement::toPixels(twips.top(), this);
    const int right = TwipPlacement::toPixels(twips.right(), this);
    const int bottom = TwipPlacement::toPixels(twips.bottom(), this);
    return QRect(left, top, right - left, bottom - top);
}

void FocusRect::layoutShapes()
{
    const QSizeF area(twipGeometry().size());
    for (int index = 0; index < FrameHandles::handleCount; ++index) {
        const QRectF square = m_drag.handles().handleRect(FrameHandles::Handle(index), area);
        m_handles[index]->setGeometry(pixelsOf(square));
    }
    m_border->setGeometry(pixelsOf(QRectF(m_drag.handles().borderRect(area))));
}

void FocusRect::resizeEvent(QResizeEvent* event)
{
    host::UserControl::resizeEvent(event);
    layoutShapes();
}

QPoint FocusRect::pointerTwips(const QMouseEvent& event) const
{
    // Measured from the container so that the frame's own whole-pixel place does not
    // round the pointer away from the frame's exact place in twips.
    const QPointF inContainer = parentWidget() ? mapToParent(event.position())
                                               : event.position() + QPointF(geometry().topLeft());
    const double scale = TwipPlacement::twipsPerPixel(this);
    const QRect twips = twipGeometry();
    return QPoint(int(host::roundHalfEven(inContainer.x() * scale)) - twips.left(),
        int(host::roundHalfEven(inContainer.y() * scale)) - twips.top());
}

void FocusRect::showPointerOf(FrameHandles::Handle handle)
{
    setCursor(handlePointers[handle]);
}

void FocusRect::mousePressEvent(QMouseEvent* event)
{
    m_drag.press(pointerTwips(*event), twipGeometry());
    event->accept();
}

void FocusRect::mouseMoveEvent(QMouseEvent* event)
{
    const FrameDrag::MoveOutcome outcome = m_drag.move(pointerTwips(*event), twipGeometry());
    if (outcome.handleHit)
        showPointerOf(*outcome.handleHit);
    if (!outcome.dragActive)
        return;
    if (outcome.geometry != twipGeometry())
        setTwipGeometry(outcome.geometry);
    emit Draging();
}

void FocusRect::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const std::optional<QRect> inner = m_drag.release(twipGeometry());
    if (!inner)
        return;
    emit ResizeCompleted(rounded16(inner->left()), rounded16(inner->top()),
        rounded16(inner->width()), rounded16(inner->height()));
}
