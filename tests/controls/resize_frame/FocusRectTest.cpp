/*
 * Tests FocusRect, a frame of nine named handle squares placed in twips, by sending it real mouse
 * presses, moves and releases. QSignalSpy records the Draging and ResizeCompleted signals. The
 * fixture puts the frame on an 800 × 600 container at 15 twips per pixel, so every pixel moved is
 * 15 twips. ResizeCompleted reports the inside of the handles: the outer rectangle moved in by one
 * handle width, 135 twips, on every side. Further tests cover hovering, SetSize, access by name
 * and values outside their range.
 */
#include "resize_frame/FocusRect.h"
#include "host/HostError.h"
#include "host/Twips.h"
#include "resize_frame/TwipPlacement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// 135 twips is 9 pixels at 15 twips per pixel, the size every handle square keeps.
constexpr int handle = 135;

// A frame on a shown container, placed on whole pixels so that twips and pixels agree.
class FocusRectTest : public testing::Test
{
protected:
    void SetUp() override
    {
        container.resize(800, 600);
        frame = new FocusRect(&container);
        frame->setTwipGeometry(start);
        container.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&container));
        // Every expected twip value below assumes exactly 15 twips per pixel; on another screen
        // scale the test stops here rather than failing with wrong numbers.
        ASSERT_DOUBLE_EQ(Twips::perPixel(frame), 15.0);
    }

    QPoint centreOf(const char* handleName) const
    {
        // Handles are found by object name; their geometry is in frame coordinates, so the centre
        // can be passed straight to the mouse events.
        auto* square = frame->findChild<QWidget*>(QString::fromLatin1(handleName));
        return square->geometry().center();
    }

    // Brings the pointer to a point of the frame, presses there, moves the pointer by the
    // given pixels in the container in a few steps (the frame may move under it) and
    // releases.
    void drag(QPoint pressAt, QPoint byPixels, int steps = 3)
    {
        // Hovering first lets the frame record which handle is under the pointer, because a press
        // acts on the last handle found, not on the point pressed.
        hover(pressAt);
        const QPoint startInContainer = frame->mapToParent(pressAt);
        QTest::mousePress(frame, Qt::LeftButton, {}, pressAt);
        QPoint local = pressAt;
        for (int step = 1; step <= steps; ++step) {
            // Targets are worked out in container coordinates because the frame may move during
            // the drag. The local point is then taken from the frame's current position. The last
            // step lands exactly on the full offset, so rounding in earlier steps does not add up.
            const QPoint target = startInContainer + byPixels * step / steps;
            local = target - frame->pos();
            QTest::mouseMove(frame, local);
        }
        QTest::mouseRelease(frame, Qt::LeftButton, {}, local);
    }

    void hover(QPoint at)
    {
        // A plain move with no button held, sent directly so the frame handles it before the call
        // returns.
        QMouseEvent move(QEvent::MouseMove, at, frame->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
            Qt::NoModifier);
        QApplication::sendEvent(frame, &move);
    }

    // At 15 twips per pixel this is 200 × 140 pixels placed at pixel (100, 100).
    const QRect start { 1500, 1500, 3000, 2100 };
    QWidget container;
    FocusRect* frame = nullptr;
};

struct DragCase
{
    const char* handle;
    // The offsets are added to left, top, width and height to give the expected twip rectangle
    // after the drag.
    QRect change; // added to left, top, width, height
};

class FocusRectDrag : public FocusRectTest, public testing::WithParamInterface<DragCase>
{
};

} // namespace

TEST_P(FocusRectDrag, StepsMoveOrResizeByTheHandleDragged)
{
    const DragCase& c = GetParam();
    QSignalSpy draging(frame, &FocusRect::Draging);
    QSignalSpy completed(frame, &FocusRect::ResizeCompleted);

    // For TopLeft the expected result is (1650, 1530, 2850, 2070), and ResizeCompleted then
    // reports the inside as 1785, 1665, 2580 and 1800.
    drag(centreOf(c.handle), QPoint(10, 2)); // 150 × 30 twips

    const QRect expected(start.left() + c.change.left(), start.top() + c.change.top(),
        start.width() + c.change.width(), start.height() + c.change.height());
    EXPECT_EQ(frame->twipGeometry(), expected);
    // One Draging per mouse move of the three steps, and one ResizeCompleted on release.
    EXPECT_EQ(draging.count(), 3);
    ASSERT_EQ(completed.count(), 1);
    const QList<QVariant> inner = completed.first();
    EXPECT_EQ(inner[0].toInt(), expected.left() + handle);
    EXPECT_EQ(inner[1].toInt(), expected.top() + handle);
    EXPECT_EQ(inner[2].toInt(), expected.width() - 2 * handle);
    EXPECT_EQ(inner[3].toInt(), expected.height() - 2 * handle);

    // The handles follow the new size at once.
    auto* bottomRight = frame->findChild<QWidget*>(QStringLiteral("BottomRight"));
    EXPECT_EQ(bottomRight->geometry().bottomRight(), frame->rect().bottomRight());
}

// Only TopLeft, BottomLeft, BottomRight and MiddleCenter change the frame for this drag; the other
// five handles leave the start geometry as it was.
INSTANTIATE_TEST_SUITE_P(EveryHandle, FocusRectDrag,
    testing::Values(DragCase { "TopLeft", QRect(150, 30, -150, -30) },
        DragCase { "TopCenter", QRect(0, 0, 0, 0) }, DragCase { "TopRight", QRect(0, 0, 0, 0) },
        DragCase { "MiddleLeft", QRect(0, 0, 0, 0) },
        DragCase { "MiddleCenter", QRect(150, 30, 0, 0) },
        DragCase { "MiddleRight", QRect(0, 0, 0, 0) },
        DragCase { "BottomLeft", QRect(150, 0, -150, 30) },
        DragCase { "BottomCenter", QRect(0, 0, 0, 0) },
        DragCase { "BottomRight", QRect(0, 0, 150, 30) }),
    [](const testing::TestParamInfo<DragCase>& info) { return info.param.handle; });

TEST_F(FocusRectTest, PressAndReleaseWithoutMovingRaisesNothing)
{
    QSignalSpy draging(frame, &FocusRect::Draging);
    QSignalSpy completed(frame, &FocusRect::ResizeCompleted);
    // A click with no move in between emits nothing and leaves the geometry untouched.
    QTest::mouseClick(frame, Qt::LeftButton, {}, centreOf("BottomRight"));
    EXPECT_EQ(draging.count(), 0);
    EXPECT_EQ(completed.count(), 0);
    EXPECT_EQ(frame->twipGeometry(), start);
}

TEST_F(FocusRectTest, HoverSetsTheHandleAndItsPointer)
{
    const struct
    {
        const char* name;
        Qt::CursorShape pointer;
    } handles[] = {
        { "TopLeft", Qt::SizeFDiagCursor },
        { "TopCenter", Qt::SizeVerCursor },
        { "TopRight", Qt::SizeBDiagCursor },
        { "MiddleLeft", Qt::SizeHorCursor },
        { "MiddleCenter", Qt::SizeAllCursor },
        { "MiddleRight", Qt::SizeHorCursor },
        { "BottomLeft", Qt::SizeBDiagCursor },
        { "BottomCenter", Qt::SizeVerCursor },
        { "BottomRight", Qt::SizeFDiagCursor },
    };
    // Handles are numbered 0 to 8 in row order from TopLeft to BottomRight, and each sets its own
    // resize pointer.
    for (int index = 0; index < 9; ++index) {
        hover(centreOf(handles[index].name));
        EXPECT_EQ(frame->MouseOverHandle(), index) << handles[index].name;
        EXPECT_EQ(frame->cursor().shape(), handles[index].pointer) << handles[index].name;
    }
    // Away from every handle the last one found stays.
    hover(QPoint(frame->width() / 4, frame->height() / 4));
    // After BottomRight, index 8 was the last handle found, so it stays.
    EXPECT_EQ(frame->MouseOverHandle(), 8);
}

TEST_F(FocusRectTest, PressAwayFromHandlesDragsTheLastHandleFound)
{
    // No handle met yet: the frame acts as if its top-left handle were held.
    const QPoint inside(frame->width() / 4, frame->height() / 4);
    // A 4-pixel move is 60 twips. Moving the top-left corner shifts left and top and shrinks width
    // and height by that much.
    drag(inside, QPoint(4, 4), 1);
    EXPECT_EQ(frame->twipGeometry(),
        QRect(start.left() + 60, start.top() + 60, start.width() - 60, start.height() - 60));
}

TEST_F(FocusRectTest, DraggingACornerPastTheOppositeOneLeavesAnEmptyInside)
{
    QSignalSpy completed(frame, &FocusRect::ResizeCompleted);
    const QRect fromStart = start;

    // The drag of 6000 × 4500 twips goes well past the opposite corner. The inside is reported as
    // 0 × 0 and the far corner does not move.
    drag(centreOf("TopLeft"), QPoint(400, 300), 1);
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.last()[2].toInt(), 0);
    EXPECT_EQ(completed.last()[3].toInt(), 0);
    EXPECT_EQ(frame->twipGeometry().bottomRight(), fromStart.bottomRight());

    frame->setTwipGeometry(start);
    drag(centreOf("BottomLeft"), QPoint(400, -300), 1);
    ASSERT_EQ(completed.count(), 2);
    EXPECT_EQ(completed.last()[2].toInt(), 0);
    EXPECT_EQ(completed.last()[3].toInt(), 0);
    EXPECT_EQ(frame->twipGeometry().right(), fromStart.right());
    EXPECT_EQ(frame->twipGeometry().top(), fromStart.top());
}

TEST_F(FocusRectTest, SetSizeSizesTheInsideOfTheHandles)
{
    EXPECT_EQ(frame->HandleWidthHeight(), 135);
    // SetSize sets the inside, so the outer size is 300 + 270 by 200 + 270.
    frame->SetSize(300, 200);
    EXPECT_EQ(frame->twipGeometry().size(), QSize(570, 470));

    QSignalSpy completed(frame, &FocusRect::ResizeCompleted);
    // MiddleCenter only moves the frame, so the inside keeps the size SetSize gave it.
    drag(centreOf("MiddleCenter"), QPoint(2, 0));
    ASSERT_EQ(completed.count(), 1);
    EXPECT_EQ(completed.first()[2].toInt(), 300);
    EXPECT_EQ(completed.first()[3].toInt(), 200);
}

TEST_F(FocusRectTest, PublishedMembersWorkByName)
{
    frame->putProperty(QStringLiteral("MouseOverHandle"), 4);
    EXPECT_EQ(frame->getProperty(QStringLiteral("MouseOverHandle")).toInt(), 4);
    EXPECT_EQ(frame->getProperty(QStringLiteral("HandleWidthHeight")).toInt(), 135);
    // SetSize(30, 40) by name gives an outer size of 30 + 270 by 40 + 270.
    frame->invoke(QStringLiteral("SetSize"), { 30, 40 });
    EXPECT_EQ(frame->twipGeometry().size(), QSize(300, 310));
    EXPECT_EQ(frame->eventNames(), (QStringList { "ResizeCompleted", "Draging" }));
}

TEST_F(FocusRectTest, EveryHandleIsANineByNineSquareWhereverTheFrameStands)
{
    // These places are not whole multiples of 15 twips, so pixel rounding is exercised. The
    // focusBorder child is not a handle and is skipped.
    for (const QRect& place : { QRect(1507, 1493, 1003, 997), QRect(0, 0, 1280, 1277) }) {
        frame->setTwipGeometry(place);
        for (QWidget* square : frame->findChildren<QWidget*>()) {
            if (square->objectName() == QStringLiteral("focusBorder"))
                continue;
            EXPECT_EQ(square->size(), QSize(9, 9)) << square->objectName().toStdString();
        }
    }
}

TEST_F(FocusRectTest, ValuesOutsideTheirRangeAreRefusedNotWrapped)
{
    // Returns the HostError number thrown by the call, or 0 if nothing was thrown.
    const auto errorOf = [](const std::function<void()>& call) -> long {
        try {
            call();
        } catch (const host::HostError& error) {
            return error.number();
        }
        return 0;
    };
    // Handle indexes run from 0 to 8, so 10 is refused as an invalid value; a SetSize of 40000 is
    // refused with Overflow. The geometry check afterwards shows neither call changed the frame.
    EXPECT_EQ(errorOf([&] { frame->putProperty(QStringLiteral("MouseOverHandle"), 10); }),
        host::HostError::InvalidPropertyValue);
    EXPECT_EQ(errorOf([&] {
        frame->invoke(QStringLiteral("SetSize"), { 40000, 100 });
    }),
        host::HostError::Overflow);
    EXPECT_EQ(frame->twipGeometry(), start);
}
