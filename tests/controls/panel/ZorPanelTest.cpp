/*
 * Tests ZorPanel as a widget on a real, shown form, where 15 twips make one pixel. Clicking its
 * title bar collapses and expands it, raises Click and the state events, and hides the contained
 * controls while collapsed. Other tests cover saving and reading its properties through a
 * PropertyBag and the design-mode frame that sizes the background shape. They also cover edge
 * cases such as a damaged stored size, an unknown position and deletion from inside the Click
 * handler. Each test gets a fresh panel from SetUp, and tests that need design mode delete it and
 * build another with createPanel(false).
 */
#include "panel/ZorPanel.h"
#include "gradient_button/ZorColorfulControl.h"
#include "host/PropertyBag.h"
#include "host/Twips.h"
#include "panel/PanelBackground.h"
#include "resize_frame/FocusRect.h"
#include "resize_frame/TwipPlacement.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

// A panel on a shown form, placed on whole pixels, with one control of the host inside.
class ZorPanelTest : public testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(600, 500);
        panel = createPanel();
        form.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        // Every pixel expectation below assumes this scale; for example, the 600 × 315 twip title
        // becomes 40 × 21 pixels.
        ASSERT_DOUBLE_EQ(Twips::perPixel(panel), 15.0);
    }

    // userMode goes to the ambient properties; false builds a design-mode panel, whose designFrame
    // is shown.
    ZorPanel* createPanel(bool userMode = true)
    {
        auto* created = new ZorPanel(&form);
        created->setObjectName(QStringLiteral("pnlSearch"));
        auto ambient = std::make_shared<host::AmbientProperties>();
        ambient->setUserMode(userMode);
        created->setAmbient(ambient);
        // start is 1500, 1500, 2400, 1200 in twips, so the panel is 160 × 80 pixels placed at 100,
        // 100 on the form.
        created->setTwipGeometry(start);
        content = new QLabel(QStringLiteral("inside"));
        // The label sits inside the panel, so whether it is hidden tells whether the panel hid its
        // contents.
        content->move(60, 40);
        created->addContainedControl(content);
        return created;
    }

    void clickTitle() { QTest::mouseClick(panel->titleBar(), Qt::LeftButton); }

    // The title bar's place on the form.
    QRect titleOnForm() const
    {
        // The title is mapped to the form rather than to the panel, since collapsing moves the
        // panel while the title must stay put on screen.
        return QRect(panel->titleBar()->mapTo(&form, QPoint(0, 0)), panel->titleBar()->size());
    }

    const QRect start { 1500, 1500, 2400, 1200 };
    QWidget form;
    ZorPanel* panel = nullptr;
    QLabel* content = nullptr;
};

struct PositionCase
{
    int position;
    QRect collapsed;
};

class ZorPanelAtPosition : public ZorPanelTest, public testing::WithParamInterface<PositionCase>
{
};

} // namespace

TEST_P(ZorPanelAtPosition, TitleClicksCollapseAndExpandInPlace)
{
    const PositionCase& c = GetParam();
    panel->InitProperties();
    panel->setPanelPosition(c.position);
    const QRect titleBefore = titleOnForm();

    clickTitle();
    EXPECT_EQ(panel->State(), 1);
    // These are the same offsets as in the PanelMotion tests: a 600 × 315 title within 2400 ×
    // 1200, with the bottom positions 886 twips lower.
    EXPECT_EQ(panel->twipGeometry(), c.collapsed);
    EXPECT_TRUE(content->isHidden());
    // The title bar keeps its place (the bottom ones within the one-twip step).
    EXPECT_LE((titleOnForm().topLeft() - titleBefore.topLeft()).manhattanLength(), 1);

    clickTitle();
    EXPECT_EQ(panel->State(), 0);
    EXPECT_EQ(panel->twipGeometry(), start);
    EXPECT_FALSE(content->isHidden());
    // Once expanded again, the title must match its first place exactly, not just within a twip.
    EXPECT_EQ(titleOnForm(), titleBefore);
}

INSTANTIATE_TEST_SUITE_P(SixPositions, ZorPanelAtPosition,
    testing::Values(PositionCase { 0, QRect(1500, 1500, 600, 315) },
        PositionCase { 1, QRect(1500 + 900, 1500, 600, 315) },
        PositionCase { 2, QRect(1500 + 1800, 1500, 600, 315) },
        PositionCase { 3, QRect(1500, 1500 + 886, 600, 315) },
        PositionCase { 4, QRect(1500 + 900, 1500 + 886, 600, 315) },
        PositionCase { 5, QRect(1500 + 1800, 1500 + 886, 600, 315) }));

TEST_F(ZorPanelTest, ATitleClickRaisesClickThenTheStateEventsTwice)
{
    panel->InitProperties();
    QStringList events;
    // Each handler records the height at the moment it fires. Befor sees the full 1200 before any
    // motion, and After sees the collapsed 315 once the motion is done.
    QObject::connect(panel, &ZorPanel::Click, [&] { events.append("Click"); });
    QObject::connect(panel, &ZorPanel::BeforStateChanged, [&](int from, int to) {
        events.append(QStringLiteral("Befor %1>%2 at %3")
                          .arg(from)
                          .arg(to)
                          .arg(panel->twipGeometry().height()));
    });
    QObject::connect(panel, &ZorPanel::AfterStateChanged, [&](int from, int to) {
        events.append(QStringLiteral("After %1>%2 at %3")
                          .arg(from)
                          .arg(to)
                          .arg(panel->twipGeometry().height()));
    });

    // The expected list pins both the order, Click first, and the count: each state event arrives
    // twice per click.
    clickTitle();
    EXPECT_EQ(events,
        (QStringList { "Click", "Befor 0>1 at 1200", "Befor 0>1 at 1200", "After 0>1 at 315",
            "After 0>1 at 315" }));
    events.clear();
    clickTitle();
    EXPECT_EQ(events,
        (QStringList { "Click", "Befor 1>0 at 315", "Befor 1>0 at 315", "After 1>0 at 1200",
            "After 1>0 at 1200" }));
}

TEST_F(ZorPanelTest, NewPanelShowsItsNameInATopLeftTitle)
{
    panel->InitProperties();
    // With no caption set, InitProperties uses the object name pnlSearch.
    EXPECT_EQ(panel->Caption(), QStringLiteral("pnlSearch"));
    EXPECT_EQ(panel->titleBar()->geometry(), QRect(0, 0, 40, 21)); // 600 × 315 twips
    EXPECT_TRUE(panel->designFrame()->isHidden());
}

TEST_F(ZorPanelTest, RepeatedStateKeepsTheRecordedFullSize)
{
    panel->InitProperties();
    panel->setState(0); // already expanded: nothing to grow to
    EXPECT_EQ(panel->twipGeometry(), start);

    panel->setState(1);
    panel->setState(1); // already collapsed: must not record the title bar as full size
    EXPECT_EQ(panel->recordedFullSize().width, start.width());
    EXPECT_EQ(panel->recordedFullSize().height, start.height());
    panel->setState(0);
    EXPECT_EQ(panel->twipGeometry(), start);
}

TEST_F(ZorPanelTest, ExpandingWithoutARecordedFullSizeKeepsTheSize)
{
    host::PropertyBag bag;
    bag.setValue(QStringLiteral("State"), 1);
    // Reading State 1 sets the state without any motion, and no full size was stored. The later
    // expand therefore has nothing to grow to and keeps 2400 × 1200.
    panel->ReadProperties(bag);
    EXPECT_EQ(panel->State(), 1);
    EXPECT_EQ(panel->twipGeometry(), start); // reading never animates

    clickTitle();
    EXPECT_EQ(panel->State(), 0);
    EXPECT_EQ(panel->twipGeometry(), start);
    EXPECT_FALSE(content->isHidden());
}

TEST_F(ZorPanelTest, ACollapsedPanelComesBackCollapsedAndExpandsToItsFullSize)
{
    panel->InitProperties();
    panel->setPanelPosition(5);
    clickTitle();
    const QRect collapsedPlace = panel->twipGeometry();
    host::PropertyBag bag;
    panel->WriteProperties(bag);

    // The host restores the place and size it keeps for the panel, then its settings.
    delete panel;
    // createPanel sets the start geometry, so setTwipGeometry then overrides it with the collapsed
    // place, as the host would restore it.
    panel = createPanel();
    panel->setTwipGeometry(collapsedPlace);
    panel->ReadProperties(bag);
    EXPECT_EQ(panel->State(), 1);
    EXPECT_EQ(panel->PanelPosition(), 5);

    clickTitle();
    // The full size travelled through the bag, so expanding reaches 2400 × 1200 again.
    EXPECT_EQ(panel->twipGeometry(), start);
}

TEST_F(ZorPanelTest, TitleSizeAndPositionSurviveSaving)
{
    panel->InitProperties();
    // 495 twips are 33 pixels at the test scale, which is the height expected in the title
    // geometry below.
    panel->setTitleHieght(495);
    panel->setPanelPosition(3);
    host::PropertyBag bag;
    panel->WriteProperties(bag);

    ZorPanel* copy = createPanel();
    copy->ReadProperties(bag);
    EXPECT_EQ(copy->TitleHieght(), 495);
    // 1200 twips high, title 495 high at the bottom: top at 705 twips, 47 pixels.
    EXPECT_EQ(copy->titleBar()->geometry(), QRect(0, 47, 40, 33));
}

TEST_F(ZorPanelTest, SavingDropsDefaultsAndAnEmptyStoreGivesThem)
{
    host::PropertyBag empty;
    // An empty bag gives every setting its default, including BackStyle 1 and a zero shape width.
    panel->ReadProperties(empty);
    EXPECT_EQ(panel->PanelPosition(), 0);
    EXPECT_EQ(panel->TitleHieght(), 315);
    EXPECT_EQ(panel->TitleWidth(), 600);
    EXPECT_EQ(panel->Caption(), QStringLiteral("ZorPanel"));
    EXPECT_EQ(panel->BackColor(), 0xC0E0FFu);
    EXPECT_EQ(panel->BackStyle(), 1);
    EXPECT_EQ(panel->BackGroundWidth(), 0);
    EXPECT_EQ(panel->BackGroundColor(), 0xFF0000u);

    host::PropertyBag saved;
    panel->WriteProperties(saved);
    // Only the full size, never recorded, differs from the panel's present size.
    EXPECT_EQ(saved.keys(), (QStringList { "maximumheight", "maximumwidth" }));
}

TEST_F(ZorPanelTest, ContainedControlsFollowDisplayWithoutAChangeOfState)
{
    panel->InitProperties();
    panel->DisplayContainedControls(false);
    EXPECT_TRUE(content->isHidden());
    EXPECT_EQ(panel->State(), 0);

    // Hiding the label by hand before a collapse and expand shows that expanding shows the
    // contained controls whatever their state was before.
    content->hide();
    clickTitle();
    clickTitle();
    EXPECT_FALSE(content->isHidden());
}

TEST_F(ZorPanelTest, DesignFrameFitsTheShapeAndPlacesIt)
{
    delete panel;
    panel = createPanel(false);
    host::PropertyBag bag;
    bag.setValue(QStringLiteral("BackGroundLeft"), 600.0f);
    bag.setValue(QStringLiteral("BackGroundTop"), 450.0f);
    bag.setValue(QStringLiteral("BackGroundWidth"), 1500.0f);
    bag.setValue(QStringLiteral("BackGroundHeight"), 600.0f);
    panel->ReadProperties(bag);

    FocusRect* frame = panel->designFrame();
    EXPECT_FALSE(frame->isHidden());
    // The frame reaches 135 twips (9 pixels) past the shape on each side: 600 − 135 = 465, 450 −
    // 135 = 315, 1500 + 270 = 1770 and 600 + 270 = 870.
    EXPECT_EQ(frame->twipGeometry(), QRect(465, 315, 1770, 870));

    QSignalSpy changed(panel, &ZorPanel::PropertyChanged);
    auto* corner = frame->findChild<QWidget*>(QStringLiteral("BottomRight"));
    const QPoint at = corner->geometry().center();
    // The hover is sent before the press, as a real pointer would first arrive over the corner
    // handle.
    QMouseEvent hover(
        QEvent::MouseMove, at, frame->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(frame, &hover);
    QTest::mousePress(frame, Qt::LeftButton, {}, at);
    // A drag of 10 by 4 pixels is 150 by 60 twips, so the shape grows to 1650 by 660 while its
    // left and top stay.
    QTest::mouseMove(frame, at + QPoint(10, 4));
    QTest::mouseRelease(frame, Qt::LeftButton, {}, at + QPoint(10, 4));

    EXPECT_EQ(panel->BackGroundLeft(), 600);
    EXPECT_EQ(panel->BackGroundTop(), 450);
    EXPECT_EQ(panel->BackGroundWidth(), 1650);
    EXPECT_EQ(panel->BackGroundHeight(), 660);
    ASSERT_EQ(changed.count(), 1);
    // The whole drag gives a single PropertyChanged, and it names no property.
    EXPECT_EQ(changed.first().first().toString(), QString());
}

TEST_F(ZorPanelTest, TheShapeLiesBelowTheTitleBarAndTheDesignFrame)
{
    delete panel;
    panel = createPanel(false);
    content->hide();
    host::PropertyBag bag;
    bag.setValue(QStringLiteral("BackGroundLeft"), 300.0f);
    bag.setValue(QStringLiteral("BackGroundTop"), 150.0f);
    bag.setValue(QStringLiteral("BackGroundWidth"), 1800.0f);
    bag.setValue(QStringLiteral("BackGroundHeight"), 900.0f);
    panel->ReadProperties(bag);

    // The shape is drawn first; the move handle shows above it and takes the mouse.
    FocusRect* frame = panel->designFrame();
    const QObjectList stack = panel->children();
    // A lower index in children() is lower in the stacking order, so the background lies under
    // both the frame and the title bar.
    EXPECT_LT(stack.indexOf(panel->background()), stack.indexOf(frame));
    EXPECT_LT(stack.indexOf(panel->background()), stack.indexOf(panel->titleBar()));
    auto* moveHandle = frame->findChild<QWidget*>(QStringLiteral("MiddleCenter"));
    const QPoint centre = moveHandle->mapTo(panel, moveHandle->rect().center());
    EXPECT_EQ(panel->childAt(centre), frame);
    const QColor shapeColour = host::ColorValue::toQColor(panel->BackGroundColor());
    // The grabbed pixel at the handle's centre differs from the shape colour, which shows that the
    // handle is painted on top.
    EXPECT_NE(panel->grab().toImage().pixelColor(centre), shapeColour);
}

TEST_F(ZorPanelTest, AFullSizeFromADamagedStoreIsBounded)
{
    host::PropertyBag bag;
    // A height far above the limit is cut to MaximumTwips, and a negative width becomes 0.
    bag.setValue(QStringLiteral("MaximumHeight"), 2000000000);
    bag.setValue(QStringLiteral("MaximumWidth"), -5);
    bag.setValue(QStringLiteral("State"), 1);
    panel->ReadProperties(bag);
    EXPECT_EQ(panel->recordedFullSize().height, PanelFullSize::MaximumTwips);
    EXPECT_EQ(panel->recordedFullSize().width, 0);

    panel->setState(0); // grows one twip per step: bounded, so it ends
    EXPECT_EQ(panel->twipGeometry().height(), PanelFullSize::MaximumTwips);
}

TEST_F(ZorPanelTest, APositionOutsideTheSixLeavesTheTitleBarAlone)
{
    panel->InitProperties();
    const QRect before = panel->titleBar()->geometry();
    // Position 6 is outside 0–5, so neither the new title height nor the new panel size moves the
    // title bar.
    panel->setPanelPosition(6);
    panel->setTitleHieght(600);
    panel->setTwipGeometry(QRect(1500, 1500, 3000, 1500));
    EXPECT_EQ(panel->titleBar()->geometry(), before);
}

TEST_F(ZorPanelTest, TheHostMayDeleteThePanelFromItsClickHandler)
{
    panel->InitProperties();
    // The QPointer becomes null once the panel is deleted, which is how the test sees the
    // deletion.
    QPointer<ZorPanel> watched(panel);
    QObject::connect(panel, &ZorPanel::Click, [this] {
        delete panel;
        panel = nullptr;
    });
    QWidget* title = panel->titleBar();
    const QPointF at(5, 5);
    QTest::mousePress(title, Qt::LeftButton, {}, at.toPoint());
    // The release is built and sent by hand, and title is not used after it, because the Click
    // handler deletes the panel and with it its child title bar.
    QMouseEvent release(QEvent::MouseButtonRelease, at, title->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(title, &release);
    EXPECT_TRUE(watched.isNull());
}
