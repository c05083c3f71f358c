/*
 * Exercises UserControl through SampleControl. The tests cover ambient values, which fall back to
 * defaults or come from an enclosing control's ambient object. They also cover the list of
 * contained widgets, and disabling a widget through its published Enabled property when it has
 * one.
 */
#include "SampleControl.h"

#include <QGuiApplication>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(Ambient, DefaultsThenTheHostsObjectThenTheOuterControls)
{
    SampleControl outer;
    outer.setObjectName("ZorPanel1");
    EXPECT_TRUE(outer.AmbientUserMode());
    EXPECT_EQ(outer.AmbientBackColor(), host::ColorValue::ButtonFace);
    EXPECT_EQ(outer.AmbientFont(), QGuiApplication::font());
    EXPECT_EQ(outer.AmbientDisplayName(), "ZorPanel1");

    auto ambient = std::make_shared<host::AmbientProperties>();
    ambient->setUserMode(false);
    ambient->setFont(QFont("Serif", 14));
    // The inner control has no ambient object of its own and reads the outer one's; it reads it
    // live, so the later change to user mode shows without another setAmbient.
    outer.setAmbient(ambient);
    auto* inner = new SampleControl(&outer);
    EXPECT_FALSE(inner->AmbientUserMode());
    EXPECT_EQ(inner->AmbientFont().family(), "Serif");

    ambient->setUserMode(true);
    EXPECT_TRUE(inner->AmbientUserMode());
}

TEST(ContainedControls, HostWidgetsInOrderWithoutTheControlsOwn)
{
    SampleControl container;
    auto* placedByHost = new QPushButton("first");
    auto* hiddenByHost = new QPushButton("second");
    hiddenByHost->hide();
    container.addContainedControl(placedByHost);
    container.addContainedControl(hiddenByHost);
    auto* createdAsChild = new QPushButton("third", &container);

    // Host-added widgets come first in the order added, hidden ones included, then children
    // created under the control; adding changes neither widget's visibility.
    EXPECT_EQ(container.ContainedControls(),
        (QList<QWidget*> { placedByHost, hiddenByHost, createdAsChild }));
    EXPECT_FALSE(container.ContainedControls().contains(container.inner()));
    EXPECT_FALSE(placedByHost->isHidden());
    EXPECT_TRUE(hiddenByHost->isHidden());

    // A deleted widget drops out of the list.
    delete placedByHost;
    EXPECT_EQ(container.ContainedControls().size(), 2);
}

TEST(ContainedControls, EnabledGoesThroughThePublishedPropertyWhereThereIsOne)
{
    QWidget form;
    auto* control = new SampleControl(&form);
    auto* button = new QPushButton(&form);
    host::UserControl::setControlEnabled(control, false);
    host::UserControl::setControlEnabled(button, false);
    // The control is disabled through its published setter, called exactly once, while the plain
    // button is disabled as a widget.
    EXPECT_EQ(control->enabledAssignments, 1);
    EXPECT_FALSE(control->Enabled());
    EXPECT_FALSE(button->isEnabled());
}
