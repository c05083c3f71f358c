/*
 * Drives the gradient button through real input on a shown, active form. It checks when Click is
 * raised, how the focus overlay follows focus, keys and access keys, and how Enabled reaches
 * contained controls. It also checks where the picture and caption are laid out, and how
 * properties, events and tooltips are exposed. The fixture records, at every Click, whether the
 * focus overlay was visible, so each test can check both how many clicks came and what the handler
 * saw.
 */
#include "gradient_button/ZorColorfulControl.h"
#include "host/OleColor.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

// A shown, active form holding one gradient button and a line edit that can
// take the focus away from it.
class GradientButtonForm : public testing::Test
{
protected:
    void SetUp() override
    {
        form.resize(300, 200);
        button = new ZorColorfulControl(&form);
        button->setObjectName("cmdAdd");
        button->setGeometry(10, 10, 120, 40);
        button->InitProperties();
        other = new QLineEdit(&form);
        other->setGeometry(10, 100, 120, 25);
        form.show();
        QApplication::setActiveWindow(&form);
        // Waiting for activation keeps focus and key events from going to a window that is not yet
        // active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        // The handler reads the overlay while Click is being raised, so each entry is the state a
        // host's handler would see at that moment.
        QObject::connect(button, &ZorColorfulControl::Click,
            [this] { overlayShownAtClick.append(button->focusOverlay()->isVisible()); });
    }

    QWidget form;
    ZorColorfulControl* button = nullptr;
    QLineEdit* other = nullptr;
    QList<bool> overlayShownAtClick;
};

} // namespace

TEST_F(GradientButtonForm, MouseClickOnSurfaceOrCaptionRaisesClickAndHidesTheOverlay)
{
    // The point (5,5) is on the gradient surface. The overlay is visible while Click is raised and
    // hidden once the click is over, and the button keeps the focus.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(overlayShownAtClick, QList<bool> { true });
    EXPECT_TRUE(button->hasFocus());
    EXPECT_FALSE(button->focusOverlay()->isVisible());

    // A click on the caption label also counts as a click on the button.
    QTest::mouseClick(button, Qt::LeftButton, {}, button->captionLabel()->geometry().center());
    EXPECT_EQ(overlayShownAtClick.size(), 2);

    // Only the left mouse button raises Click.
    QTest::mouseClick(button, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(overlayShownAtClick.size(), 2);
}

TEST_F(GradientButtonForm, FocusShowsAndHidesTheOverlay)
{
    button->setFocus();
    EXPECT_TRUE(button->focusOverlay()->isVisible());
    other->setFocus();
    EXPECT_FALSE(button->focusOverlay()->isVisible());
}

TEST_F(GradientButtonForm, SpaceBarClicksOncePerKeyDownAndEnterNever)
{
    button->setFocus();
    // Space raises Click once, on its key down. Return and Enter raise none, so the list holds a
    // single entry.
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(button, Qt::Key_Return);
    QTest::keyClick(button, Qt::Key_Enter);
    EXPECT_EQ(overlayShownAtClick, QList<bool> { true });
    EXPECT_FALSE(button->focusOverlay()->isVisible());
}

TEST_F(GradientButtonForm, AccessKeyShowsTheOverlayThenClicks)
{
    // The access key works while another widget has the focus: the assigned Alt+A clicks, and the
    // unassigned Alt+B does nothing.
    button->setAccessKeys("a");
    other->setFocus();
    QTest::keyClick(other, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(overlayShownAtClick, QList<bool> { true });
    EXPECT_FALSE(button->focusOverlay()->isVisible());
    QTest::keyClick(other, Qt::Key_B, Qt::AltModifier);
    EXPECT_EQ(overlayShownAtClick.size(), 1);
}

TEST_F(GradientButtonForm, WithoutHotTrackerTheOverlayStaysHiddenButClicksStillCome)
{
    other->setFocus(); // the form gave the button the focus, and the overlay with it
    // With hot tracking off, none of the three ways of clicking shows the overlay, so every
    // recorded entry is false.
    button->setHotTracker(false);
    button->setAccessKeys("q");
    button->setFocus();
    QTest::keyClick(button, Qt::Key_Space);
    QTest::keyClick(other, Qt::Key_Q, Qt::AltModifier);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(overlayShownAtClick, (QList<bool> { false, false, false }));
}

// A "Close" button whose host deletes it (and what it sits on) from the Click handler.
TEST_F(GradientButtonForm, TheHostMayDeleteTheButtonFromItsClickHandler)
{
    // QPointer turns null when the button is destroyed, which is how the test sees that the
    // handler's delete happened.
    QPointer<ZorColorfulControl> watched(button);
    QObject::connect(button, &ZorColorfulControl::Click, [this] { delete button; });
    const QPointF at(5, 5);
    // The release that raises Click is sent with sendEvent. The button's own handling must return
    // without using the object after the handler has deleted it.
    QTest::mousePress(button, Qt::LeftButton, {}, at.toPoint());
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton,
        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    EXPECT_TRUE(watched.isNull());

    // The member points at a fresh button, so the second case and its handler, which reads the
    // member, both target it.
    button = new ZorColorfulControl(&form);
    watched = button;
    QObject::connect(button, &ZorColorfulControl::Click, [this] { delete button; });
    // A Space key press on its own, with no release, raises Click and so the deletion.
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QApplication::sendEvent(button, &space);
    EXPECT_TRUE(watched.isNull());
}

TEST_F(GradientButtonForm, DisabledButtonRaisesNoClick)
{
    button->setAccessKeys("a");
    // A disabled button ignores both the mouse and its access key.
    button->setEnabled(false);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClick(other, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(overlayShownAtClick.isEmpty());
}

namespace {

struct EnablingCase
{
    const char* what;
    bool userMode;
    bool containedFollow;
};

class EnablingContents : public testing::TestWithParam<EnablingCase>
{
};

} // namespace

TEST_P(EnablingContents, EnabledReachesContainedControlsOnlyAtRunTime)
{
    // The ambient user mode tells run time from design time. Only at run time does disabling the
    // panel disable the controls it contains.
    auto ambient = std::make_shared<host::AmbientProperties>();
    ambient->setUserMode(GetParam().userMode);
    ZorColorfulControl panel;
    panel.setAmbient(ambient);
    auto* button = new QPushButton("inside");
    auto* nested = new ZorColorfulControl;
    panel.addContainedControl(button);
    panel.addContainedControl(nested);

    // Both a plain widget and a nested gradient button are checked, the nested one through its own
    // Enabled property.
    panel.setEnabled(false);
    EXPECT_EQ(!button->isEnabledTo(&panel), GetParam().containedFollow) << GetParam().what;
    EXPECT_EQ(!nested->Enabled(), GetParam().containedFollow) << GetParam().what;
    EXPECT_TRUE(panel.imageWidget()->isEnabledTo(&panel))
        << "own widgets are not contained controls";
    // In both modes the disabled caption takes the InactiveBorder colour, and enabling the panel
    // again restores black.
    EXPECT_EQ(panel.captionLabel()->palette().color(QPalette::WindowText),
        host::ColorValue::toQColor(host::ColorValue::InactiveBorder));

    panel.setEnabled(true);
    EXPECT_TRUE(button->isEnabledTo(&panel));
    EXPECT_EQ(panel.captionLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

INSTANTIATE_TEST_SUITE_P(Modes, EnablingContents,
    testing::Values(
        EnablingCase { "run time", true, true }, EnablingCase { "design time", false, false }));

TEST(GradientButtonLayout, PictureIsCentredOnlyAtTheNextResize)
{
    ZorColorfulControl control;
    control.resize(100, 50);
    control.show();
    // Without a picture the image widget is 14 by 13, centred in 100 by 50: (100 - 14) / 2 = 43,
    // and (50 - 13) / 2 rounded down is 18.
    EXPECT_EQ(control.imageWidget()->geometry(), QRect(43, 18, 14, 13));
    EXPECT_EQ(control.captionLabel()->geometry(), QRect(0, 16, 100, 17));

    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    control.setPicture(picture);
    // Setting a picture resizes the image widget to 20 by 20 but leaves it at (43, 18). The next
    // resize recentres it at (100 - 20) / 2 = 40 and (60 - 20) / 2 = 20.
    EXPECT_EQ(control.imageWidget()->geometry(), QRect(43, 18, 20, 20));
    control.resize(100, 60);
    EXPECT_EQ(control.imageWidget()->geometry(), QRect(40, 20, 20, 20));
}

TEST(GradientButtonLayout, ResizeIsRaisedBeforeTheGradientIsPainted)
{
    ZorColorfulControl control;
    control.setStartColor(0x0000FF);
    control.show();
    QList<QSize> surfaceAtResize;
    QObject::connect(&control, &ZorColorfulControl::Resize,
        [&] { surfaceAtResize.append(control.surfaceImage().size()); });
    // When Resize is raised, the surface still has its old size. Afterwards the new surface is
    // painted, and its top row is band 0, the start colour 0x0000FF, which shows as pure red.
    control.resize(64, 256);
    EXPECT_EQ(surfaceAtResize.size(), 1);
    EXPECT_NE(surfaceAtResize.value(0), QSize(64, 256));
    EXPECT_EQ(QColor(control.surfaceImage().pixel(3, 0)), QColor(255, 0, 0));
}

TEST(GradientButtonSurface, BlackPairKeepsThePreviousImage)
{
    ZorColorfulControl control;
    control.resize(64, 64);
    control.show();
    // A black stop colour alone still paints. Once the start colour is black too, the pair paints
    // nothing and the image is left as it was; after growing, the old 64 by 64 area stays in the
    // top-left corner.
    control.setStopColor(0);
    const QImage before = control.surfaceImage();
    control.setStartColor(0);
    EXPECT_EQ(control.surfaceImage(), before);
    control.resize(64, 80);
    EXPECT_EQ(control.surfaceImage().copy(0, 0, 64, 64), before);
}

TEST(GradientButtonDispatch, PublishedMembersByNameAndIdentifier)
{
    ZorColorfulControl control;
    QSignalSpy changes(&control, &host::UserControl::PropertyChanged);
    // Property names match regardless of case and can also be given by identifier; -514 is the
    // identifier the type library record gives Enabled. Each put raises PropertyChanged once,
    // carrying the property's own spelling of the name.
    control.putProperty("caption", "&Save");
    control.putProperty(-514, false);
    EXPECT_EQ(control.getProperty("Caption").toString(), "&Save");
    EXPECT_FALSE(control.getProperty("Enabled").toBool());
    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(changes.at(0).at(0).toString(), "Caption");
    EXPECT_EQ(control.eventNames(), (QStringList { "Resize", "Click" }));
}

TEST(GradientButtonToolTip, ShownOverThePictureOnly)
{
    ZorColorfulControl control;
    control.resize(100, 50);
    control.show();
    control.setToolTipText("Picture tip");
    auto hover = [&](QPoint at) {
        QHelpEvent help(QEvent::ToolTip, at, control.mapToGlobal(at));
        QApplication::sendEvent(&control, &help);
    };
    // Hovering over the picture shows the tooltip text. Hovering anywhere else hides it, which can
    // take a moment, hence the wait.
    hover(control.imageWidget()->geometry().center());
    EXPECT_EQ(QToolTip::text(), "Picture tip");
    hover(QPoint(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::text().isEmpty(); }));
}
