/*
 * Tests the step-by-step collapse and expand of a panel by running PanelMotion against
 * RecordingPlacement, a placement that only stores what it is told. collapse shrinks the stored
 * rectangle to the title size and returns the full size. The tests pass that size back into expand
 * and check that the panel comes back to where it started. The parameterised cases cover positions
 * 0 to 5: 0–2 keep the title at the top left, centre and right, and 3–5 at the bottom in the same
 * order. A number outside that range must leave the rectangle alone, and titlePosition is checked
 * on an inner size with an odd width.
 */
#include "panel/PanelMotion.h"
#include "panel/PanelPlacement.h"

#include <gtest/gtest.h>

#include <QRect>
#include <vector>

namespace {

// A panel placement that records every size and position it is given, and the title
// layouts in between.
class RecordingPlacement : public PanelPlacement
{
public:
    explicit RecordingPlacement(QRect start)
        : rect(start)
    { }

    int outerWidth() const override { return rect.width(); }
    int outerHeight() const override { return rect.height(); }
    QPoint position() const override { return rect.topLeft(); }
    void setOuterWidth(int twips) override { rect.setWidth(twips); }
    // Only height changes are logged, so the tests can check the one-twip sequence; width changes
    // and moves just update rect.
    void setOuterHeight(int twips) override
    {
        rect.setHeight(twips);
        heights.push_back(twips);
    }
    void moveTo(QPoint twips) override { rect.moveTopLeft(twips); }
    void layoutTitle() override { ++titleLayouts; }
    void setTitleVisible(bool visible) override { titleVisibility.push_back(visible); }

    // rect starts as the constructor's rectangle and is all that the three getters read, so each
    // motion step sees the result of the step before.
    QRect rect;
    std::vector<int> heights;
    int titleLayouts = 0;
    std::vector<bool> titleVisibility;
};

// A 600 by 315 title inside the 2400 by 1200 start gives the expected offsets: a centred title
// moves right by (2400 − 600) / 2 = 900, and a right one moves by 1800.
constexpr PanelTitleSize title { 600, 315 };
const QRect start(1500, 3000, 2400, 1200);

struct PositionCase
{
    int position;
    QRect collapsed;
};

class PanelMotionAtPosition : public testing::TestWithParam<PositionCase>
{
};

} // namespace

TEST_P(PanelMotionAtPosition, CollapseKeepsTitleInPlaceAndExpandReturnsHome)
{
    const PositionCase& c = GetParam();
    RecordingPlacement placement(start);

    const PanelFullSize full = PanelMotion::collapse(placement, c.position, title);
    EXPECT_EQ(full.width, start.width());
    EXPECT_EQ(full.height, start.height());
    EXPECT_EQ(placement.rect, c.collapsed);

    PanelMotion::expand(placement, c.position, full, title);
    EXPECT_EQ(placement.rect, start);
}

TEST_P(PanelMotionAtPosition, HeightChangesOneTwipPerStepWithATitleLayoutEach)
{
    const int position = GetParam().position;
    RecordingPlacement placement(start);

    const PanelFullSize full = PanelMotion::collapse(placement, position, title);
    // Heights run from 1200 down to 315 inclusive, so 1200 − 315 + 1 = 886 sizes are recorded.
    const int steps = start.height() - title.height + 1;
    ASSERT_EQ(int(placement.heights.size()), steps);
    for (int i = 0; i < steps; ++i)
        ASSERT_EQ(placement.heights[i], start.height() - i);
    // Positions 1, 2, 4 and 5 also shift the panel sideways, which costs one title layout more
    // than the height steps.
    const int sidewaysLayout = (position == 0 || position == 3) ? 0 : 1;
    EXPECT_EQ(placement.titleLayouts, steps + sidewaysLayout);

    placement.heights.clear();
    PanelMotion::expand(placement, position, full, title);
    ASSERT_EQ(int(placement.heights.size()), steps);
    // Expanding walks the same range upward, from 315 back to 1200.
    for (int i = 0; i < steps; ++i)
        ASSERT_EQ(placement.heights[i], title.height + i);
}

// The bottom positions move the panel once per step, one step more than the height
// changes, so the bottom edge ends one twip lower while collapsed.
INSTANTIATE_TEST_SUITE_P(SixPositions, PanelMotionAtPosition,
    testing::Values(PositionCase { 0, QRect(1500, 3000, 600, 315) },
        PositionCase { 1, QRect(1500 + 900, 3000, 600, 315) },
        PositionCase { 2, QRect(1500 + 1800, 3000, 600, 315) },
        PositionCase { 3, QRect(1500, 3000 + 886, 600, 315) },
        PositionCase { 4, QRect(1500 + 900, 3000 + 886, 600, 315) },
        PositionCase { 5, QRect(1500 + 1800, 3000 + 886, 600, 315) }));

TEST(PanelMotion, SideShiftedExpansionHidesTheTitleWhileItMoves)
{
    // Position 2 is a top-right title, so expanding moves the panel left while it grows.
    RecordingPlacement placement(start);
    const PanelFullSize full = PanelMotion::collapse(placement, 2, title);
    PanelMotion::expand(placement, 2, full, title);
    EXPECT_EQ(placement.titleVisibility, (std::vector<bool> { false, true }));
}

TEST(PanelMotion, UnknownPositionRecordsTheSizeButMovesNothing)
{
    RecordingPlacement placement(start);
    // Position 7 matches none of the six, so collapse only reports the size and sets nothing.
    const PanelFullSize full = PanelMotion::collapse(placement, 7, title);
    EXPECT_EQ(full.width, start.width());
    EXPECT_EQ(placement.rect, start);
    EXPECT_TRUE(placement.heights.empty());

    // Spoiling the width shows that expand still restores the recorded width for an unknown
    // position while stepping no heights.
    placement.rect.setWidth(100);
    PanelMotion::expand(placement, 7, full, title);
    EXPECT_EQ(placement.rect, start);
    EXPECT_TRUE(placement.heights.empty());
}

TEST(PanelMotion, TitlePositionAtEachPlaceWithUnroundedHalves)
{
    // With 1001 twips of width, the centred title sits at (1001 − 600) / 2 = 200.5, kept as a
    // fraction, and the bottom row sits at 900 − 315 = 585.
    const QSizeF inner(1001, 900);
    const struct
    {
        int position;
        QPointF expected;
    } cases[] = {
        { 0, { 0, 0 } },
        { 1, { 200.5, 0 } },
        { 2, { 401, 0 } },
        { 3, { 0, 585 } },
        { 4, { 200.5, 585 } },
        { 5, { 401, 585 } },
    };
    for (const auto& c : cases) {
        const auto at = PanelMotion::titlePosition(c.position, inner, title);
        ASSERT_TRUE(at.has_value()) << c.position;
        EXPECT_EQ(*at, c.expected) << c.position;
    }
    // Numbers past either end of 0–5 give no position at all.
    EXPECT_FALSE(PanelMotion::titlePosition(6, inner, title).has_value());
    EXPECT_FALSE(PanelMotion::titlePosition(-1, inner, title).has_value());
}
