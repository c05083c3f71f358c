/*
 * A resize frame made of child shapes that ignore the mouse: a dotted outline and nine solid
 * handles, placed from the frame's geometry in twips. Each mouse event is turned into a twip point
 * inside the frame and handed to FrameDrag. The geometry FrameDrag returns goes through
 * TwipPlacement, which moves the widget, and layoutShapes then places the children again. The same
 * relayout runs after any pixel resize. Every drag step emits Draging, and a release that ends a
 * drag emits ResizeCompleted with the rectangle inside the handles.
 */
#include "FocusRect.h"

#include "FrameShape.h"

#include "frame/ControlRegistrar.h"
#include "host/HostError.h"
#include "host/NumberRounding.h"
#include "host/PropertyTable.h"
#include "host/Twips.h"

#include <QMouseEvent>

namespace {

// A namespace-scope object, so it is constructed during this file's static initialisation.
const zor::ControlRegistrar<FocusRect> focusRectRegistrar;

// Indexed by zorHandleClicked value, row by row. handlePointers must keep the same order.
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

// "MiddleCenter" is read aloud as "Middle center handle".
QString spokenHandleName(const char* name)
{
    // Traced for "TopLeft": 'T' is kept, "op" is lowered, then the capital 'L' adds a space and
    // becomes 'l', giving "Top left handle".
    QString spoken;
    for (const char* c = name; *c; ++c) {
        if (c != name && QChar::isUpper(uchar(*c)))
            spoken += u' ';
        spoken += c == name ? QChar(*c) : QChar(*c).toLower();
    }
    return spoken + QStringLiteral(" handle");
}

// The corners get diagonal pointers, the edge midpoints vertical or horizontal ones, and the
// centre the move pointer.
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

} // namespace

FocusRect::FocusRect(QWidget* parent)
    : host::UserControl(parent)
    , placement_(this)
{
    setAccessibleName(QStringLiteral("Resize frame"));
    border_ = new FrameShape(FrameShape::DottedOutline, QStringLiteral("focusBorder"), this);
    border_->setAccessibleName(QStringLiteral("Outline"));
    markOwnWidget(border_);
    for (int index = 0; index < FrameHandles::handleCount; ++index) {
        handles_[index] = new FrameShape(
            FrameShape::SolidSquare, QString::fromLatin1(handleNames[index]), this);
        handles_[index]->setAccessibleName(spokenHandleName(handleNames[index]));
        markOwnWidget(handles_[index]);
    }
    // Tracking delivers moves with no button held, so hovering can hit-test the handles and change
    // the pointer.
    setMouseTracking(true);
    // Starts at the container's origin with the designed size, 8640 by 6840 twips.
    setTwipGeometry(QRect(0, 0, designedWidth, designedHeight));
}

const host::MemberTable& FocusRect::publishedMembers()
{
    using P = host::Property<FocusRect>;
    static const host::PropertyTable<FocusRect> table {
        P::readWrite("MouseOverHandle", 0x68030001, &FocusRect::MouseOverHandle,
            &FocusRect::setMouseOverHandle),
        P::method("SetSize", 0x60030002),
        P::readOnly("HandleWidthHeight", 0x68030000, &FocusRect::HandleWidthHeight),
    };
    return table.members();
}

const host::MemberTable& FocusRect::memberTable() const
{
    return publishedMembers();
}

int FocusRect::MouseOverHandle() const
{
    return int(drag_.mouseOverHandle());
}

void FocusRect::setMouseOverHandle(int handle)
{
    // Out-of-range values raise the error before the drag state changes.
    if (handle < int(zorHandleClicked::TopLeft) || handle > int(zorHandleClicked::none))
        throw host::HostError(
            host::HostError::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    drag_.setMouseOverHandle(zorHandleClicked(handle));
}

qint16 FocusRect::HandleWidthHeight() const
{
    return qint16(drag_.handles().handleSize());
}

void FocusRect::SetSize(qint16 Width, qint16 Height)
{
    const int handle = drag_.handles().handleSize();
    QRect twips = twipGeometry();
    // Width and Height are the inner size, and the position is kept. With 135-twip handles,
    // SetSize(1000, 500) gives a frame of 1270 by 770 twips.
    twips.setSize(QSize(2 * handle + Width, 2 * handle + Height));
    setTwipGeometry(twips);
}

void FocusRect::setTwipGeometry(const QRect& twips)
{
    placement_.setTwips(twips);
    layoutShapes();
}

QRect FocusRect::pixelsOf(const QRectF& twips) const
{
    const int left = Twips::toPixels(twips.left(), this);
    const int top = Twips::toPixels(twips.top(), this);
    const int right = Twips::toPixels(twips.right(), this);
    const int bottom = Twips::toPixels(twips.bottom(), this);
    // Edges are rounded, not sizes, so adjacent shapes meet on the same pixel.
    return QRect(left, top, right - left, bottom - top);
}

void FocusRect::layoutShapes()
{
    const QSizeF area(twipGeometry().size());
    // Every handle is the same whole-pixel square wherever its corner falls.
    const int side = Twips::toPixels(drag_.handles().handleSize(), this);
    for (int index = 0; index < FrameHandles::handleCount; ++index) {
        const QRectF square = drag_.handles().handleRect(zorHandleClicked(index), area);
        // Only the square's rounded top-left is used; its size is the shared side.
        handles_[index]->setGeometry(QRect(pixelsOf(square).topLeft(), QSize(side, side)));
    }
    border_->setGeometry(pixelsOf(QRectF(drag_.handles().borderRect(area))));
}

void FocusRect::resizeEvent(QResizeEvent* event)
{
    host::UserControl::resizeEvent(event);
    // After the host resizes in pixels, twipGeometry reads the new place from TwipPlacement and
    // the shapes follow it.
    layoutShapes();
}

QPoint FocusRect::pointerTwips(const QMouseEvent& event) const
{
    // Measured from the container so that the frame's own whole-pixel place does not
    // round the pointer away from the frame's exact place in twips.
    const QPointF inContainer = parentWidget() ? mapToParent(event.position())
                                               : event.position() + QPointF(geometry().topLeft());
    // Subtracting the frame's own twip origin gives the pointer relative to the frame, as
    // FrameDrag expects.
    const QRect twips = twipGeometry();
    return QPoint(Twips::fromPixels(inContainer.x(), this) - twips.left(),
        Twips::fromPixels(inContainer.y(), this) - twips.top());
}

void FocusRect::showPointerOf(zorHandleClicked handle)
{
    setCursor(handlePointers[int(handle)]);
}

void FocusRect::mousePressEvent(QMouseEvent* event)
{
    drag_.press(pointerTwips(*event), twipGeometry());
    event->accept();
}

void FocusRect::mouseMoveEvent(QMouseEvent* event)
{
    const FrameDrag::MoveOutcome outcome = drag_.move(pointerTwips(*event), twipGeometry());
    // The pointer shape updates on every hover over a handle, with or without a button held.
    if (outcome.handleHit)
        showPointerOf(*outcome.handleHit);
    if (!outcome.dragActive)
        return;
    // The geometry is set, and the shapes relaid, only when a step changes it. Draging still fires
    // for a step that changes nothing.
    if (outcome.geometry != twipGeometry())
        setTwipGeometry(outcome.geometry);
    emit Draging();
}

void FocusRect::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    // A press and release without movement is no drag, so it emits nothing.
    const std::optional<QRect> inner = drag_.release(twipGeometry());
    if (!inner)
        return;
    // Each value is rounded to a 16-bit integer for the signal.
    emit ResizeCompleted(host::roundedToInt16(inner->left()), host::roundedToInt16(inner->top()),
        host::roundedToInt16(inner->width()), host::roundedToInt16(inner->height()));
}
