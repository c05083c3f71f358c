// The search control worked from the keyboard, with real key events: Tab leaves the
// boxes whose key filter swallows what is not a digit, Enter commits the position box,
// the page keys switch pages with the same reset as a click, and Space presses buttons.
#include "SearchRig.h"

#include <QApplication>

namespace {

class SearchKeys : public SearchRig
{
protected:
    void SetUp() override
    {
        SearchRig::SetUp();
        open();
    }

    // An individual filter in force on the first page, for a reset to remove.
    void filterByTitle()
    {
        tabs()->setCurrentIndex(0);
        chooseField("Title", "Like");
        QTest::keyClicks(valueBox(), "ga");
        ASSERT_EQ(records().Filter(), "[Title] Like 'ga*'");
    }
};

struct PageKey
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

class PageKeys : public SearchKeys, public testing::WithParamInterface<PageKey>
{
};

} // namespace

TEST_F(SearchKeys, TabLeavesTheNumberBoxesAndTypesNothing)
{
    tabs()->setCurrentIndex(0);
    chooseField("Qty", "="); // an integer field: its key filter takes digits only
    for (QLineEdit* box : { valueBox(), positionBox() }) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        const QString before = box->text();
        QTest::keyClick(box, Qt::Key_Tab);
        EXPECT_FALSE(box->hasFocus());
        EXPECT_EQ(box->text(), before);
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Backtab);
        EXPECT_FALSE(box->hasFocus());
    }
}

TEST_F(SearchKeys, EnterInThePositionBoxGoesThereAndMovesOn)
{
    positionBox()->setFocus();
    positionBox()->clear();
    QTest::keyClicks(positionBox(), "3");
    QTest::keyClick(positionBox(), Qt::Key_Return);
    EXPECT_FALSE(positionBox()->hasFocus());
    EXPECT_EQ(records().AbsolutePosition(), 3);
    EXPECT_EQ(positionBox()->text(), "3");
    EXPECT_EQ(countText(), "Of 5");
}

TEST_P(PageKeys, SwitchPagesWithTheResetOfAClick)
{
    filterByTitle();
    QTest::keyClick(valueBox(), GetParam().key, GetParam().modifiers);
    EXPECT_EQ(tabs()->currentIndex(), 1);
    EXPECT_EQ(records().Filter(), "");
    EXPECT_EQ(valueBox()->text(), "");
    click("optFilter"); // the criterion went with the switch
    EXPECT_EQ(records().Filter(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, PageKeys,
    testing::Values(PageKey { "CtrlTab", Qt::Key_Tab, Qt::ControlModifier },
        PageKey { "CtrlShiftTab", Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier },
        PageKey { "CtrlPageDown", Qt::Key_PageDown, Qt::ControlModifier },
        PageKey { "CtrlPageUp", Qt::Key_PageUp, Qt::ControlModifier }),
    [](const testing::TestParamInfo<PageKey>& info) { return info.param.name; });

TEST_F(SearchKeys, OnlyAPressOnATabResets)
{
    filterByTitle();
    QTabBar* bar = tabs()->tabBar();
    // As styles that stretch the bar over the strip without stretching its tabs.
    bar->setExpanding(false);
    bar->resize(tabs()->width(), bar->height());
    const QPoint emptyArea(bar->width() - 2, bar->height() / 2);
    ASSERT_EQ(bar->tabAt(emptyArea), -1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, emptyArea);
    EXPECT_EQ(records().Filter(), "[Title] Like 'ga*'");

    clickTab(0); // the page already shown
    EXPECT_EQ(records().Filter(), "");
}

TEST_F(SearchKeys, SpacePressesTheFocusedButton)
{
    records().MoveFirst();
    QToolButton* last = widget<QToolButton>("btnLast");
    last->setFocus();
    ASSERT_TRUE(last->hasFocus());
    QTest::keyClick(last, Qt::Key_Space);
    EXPECT_EQ(records().AbsolutePosition(), 5);

    QToolButton* first = widget<QToolButton>("btnFirst");
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Space);
    EXPECT_EQ(records().AbsolutePosition(), 1);

    QPushButton* sort = widget<QPushButton>("btnSort");
    sort->setFocus();
    QTest::keyClick(sort, Qt::Key_Space);
    EXPECT_EQ(sort->text(), "Sort Disabled");

    setCriteriaRow(1, { "Title", "=", "Tools", "" });
    QPushButton* groupFilter = widget<QPushButton>("btnGroupFilter");
    groupFilter->setFocus();
    QTest::keyClick(groupFilter, Qt::Key_Space);
    EXPECT_EQ(shownTitles(), QStringList { "Tools" });
}
