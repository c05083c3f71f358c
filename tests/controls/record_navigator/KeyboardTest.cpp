// The navigator worked from the keyboard alone, with real key events: Tab and
// Shift+Tab walk the bar in its designed order and leave every box, Enter in the
// position box goes to that record and moves on, and Space presses the focused button.
#include "NavigatorRig.h"

#include "gradient_button/ZorColorfulControl.h"
#include "typed_text/TextFieldBox.h"
#include "typed_text/ZorText.h"

#include <QApplication>
#include <QComboBox>
#include <QTest>

namespace {

class NavigatorKeys : public NavigatorRig
{
protected:
    void SetUp() override
    {
        NavigatorRig::SetUp();
        openTable();
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        recordset().MoveNext(); // off both ends, so that every move button is enabled
    }

    // The widget of the bar that holds the focus: a field's box counts as the field.
    static QString focusName()
    {
        QWidget* focus = QApplication::focusWidget();
        if (!focus)
            return QStringLiteral("(none)");
        for (QWidget* up = focus; up; up = up->parentWidget())
            if (qobject_cast<ZorText*>(up))
                return up->objectName();
        return focus->objectName();
    }

    QStringList walk(Qt::Key key, int steps)
    {
        QStringList visited;
        for (int step = 0; step < steps; ++step) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited << focusName();
        }
        return visited;
    }

    ZorColorfulControl* button(const char* name)
    {
        return navigator->button(QString::fromLatin1(name));
    }
};

const QStringList DesignedTabOrder { "cmdAdd", "cmdEdit", "cmdDelete", "cmdTop", "cmdPrevious",
    "txtCurrentPositon", "cmdNext", "cmdBottom", "cmdPrint", "cmdClose", "cmbComparator",
    "cmbField", "cmdFind", "txtFind" };

} // namespace

TEST_F(NavigatorKeys, TabAndShiftTabWalkTheBarInItsDesignedOrder)
{
    button("cmdAdd")->setFocus();
    EXPECT_EQ(walk(Qt::Key_Tab, int(DesignedTabOrder.size()) - 1), DesignedTabOrder.mid(1));

    QStringList backwards = DesignedTabOrder.mid(0, DesignedTabOrder.size() - 1);
    std::reverse(backwards.begin(), backwards.end());
    EXPECT_EQ(walk(Qt::Key_Backtab, int(backwards.size())), backwards);
}

// The two boxes take digits or text, but Tab is never typed into them.
TEST_F(NavigatorKeys, TabLeavesBothBoxesAndTypesNothing)
{
    for (ZorText* box : { navigator->positionBox(), navigator->findBox() }) {
        SCOPED_TRACE(box->objectName().toStdString());
        box->setFocus();
        const QString before = box->textBox()->text();
        QTest::keyClick(box->textBox(), Qt::Key_Tab);
        EXPECT_NE(focusName(), box->objectName());
        EXPECT_EQ(box->textBox()->text(), before);
        box->setFocus();
        QTest::keyClick(box->textBox(), Qt::Key_Backtab);
        EXPECT_NE(focusName(), box->objectName());
    }
}

TEST_F(NavigatorKeys, EnterInThePositionBoxGoesThereAndMovesOn)
{
    ZorText* box = navigator->positionBox();
    button("cmdPrevious")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_EQ(focusName(), box->objectName());
    QTest::keyClicks(box->textBox(), "3"); // entering selected the whole number
    QTest::keyClick(box->textBox(), Qt::Key_Return);
    QCoreApplication::processEvents(); // the Tab that Enter sends is posted
    EXPECT_EQ(focusName(), "cmdNext");
    EXPECT_EQ(recordset().AbsolutePosition(), 3);
    EXPECT_EQ(box->Text(), "3");
}

TEST_F(NavigatorKeys, SpacePressesTheFocusedButton)
{
    const struct
    {
        const char* button;
        const char* event;
    } buttons[] = {
        { "cmdTop", "AfterTopClicked" },
        { "cmdNext", "AfterNextClicked" },
        { "cmdPrevious", "AfterPreviousClicked" },
        { "cmdBottom", "AfterBottomClicked" },
        { "cmdPrint", "AfterPrintClicked" },
        { "cmdClose", "AfterCloseClicked" },
        { "cmdFind", "BeforeFindClicked" },
        { "cmdEdit", "AfterEditClicked" },
        { "cmdEdit", "AfterCancelClicked" }, // the same button, now "&Cancel"
        { "cmdAdd", "AfterAddClicked" },
        { "cmdEdit", "AfterCancelClicked" },
    };
    dialogs.pressButton(dlg::Answer::Ok); // the find asks for a field first
    for (const auto& [name, event] : buttons) {
        SCOPED_TRACE(name);
        events.clear();
        ZorColorfulControl* pressed = button(name);
        pressed->setFocus();
        ASSERT_TRUE(pressed->hasFocus());
        QTest::keyClick(pressed, Qt::Key_Space);
        EXPECT_TRUE(events.contains(QLatin1String(event))) << events.join(' ').toStdString();
    }
}
