/*
 * Checks how the gradient button initialises, restores and saves its sixteen persisted properties
 * through a host property bag. Saving writes a key only when its value differs from the default,
 * and restoring from an empty bag puts every default back. A value of the wrong kind raises a host
 * error that stops restoring at that key. RecordingBag shows the fixed order in which keys are
 * read and written.
 */
#include "RecordingBag.h"
#include "gradient_button/ZorColorfulControl.h"
#include "host/HostError.h"

#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

using host::PropertyValue;

namespace {

QPixmap picture(QColor color, int side)
{
    QPixmap pixmap(side, side);
    pixmap.fill(color);
    return pixmap;
}

// Moves all sixteen persisted properties away from their defaults, so a save writes every key and
// a restore from an empty bag must visibly reset each one.
void setEveryPropertyAwayFromItsDefault(ZorColorfulControl& control)
{
    QFont font("Serif");
    font.setPointSizeF(13);
    font.setItalic(true);
    control.setStartColor(0xFFFFFF);
    control.setStopColor(0xFF);
    control.setHotTracker(false);
    control.setAlignment(ZorColorfulControl::AlignCenter);
    control.setAutoRedraw(false);
    control.setCaption("&Add");
    control.setFont(font);
    control.setMouseIcon(picture(Qt::red, 16));
    control.setMousePointer(99);
    control.setPicture(picture(Qt::blue, 10));
    control.setStretch(true);
    control.setToolTipText("Adds a record");
    control.setImageVisible(false);
    control.setTextVisible(false);
    control.setAccessKeys("a");
    control.setEnabled(false);
}

} // namespace

TEST(GradientButtonPersistence, NewInstanceTakesItsDisplayNameAsCaption)
{
    ZorColorfulControl control;
    control.setObjectName("ZorColorfulControl1");
    // InitProperties takes the object name as the caption, while the colours and hot tracking keep
    // their defaults.
    control.InitProperties();
    EXPECT_EQ(control.Caption(), "ZorColorfulControl1");
    EXPECT_EQ(control.StartColor(), 0xFF0000u);
    EXPECT_EQ(control.StopColor(), 0xFFFFFFu);
    EXPECT_TRUE(control.HotTracker());

    host::PropertyBag bag;
    // Only the caption differs from its default, so it is the only key saved.
    control.WriteProperties(bag);
    EXPECT_EQ(bag.keys(), QStringList { "caption" });
}

TEST(GradientButtonPersistence, EmptyStoreRestoresEveryDefaultAndSavesNothing)
{
    ZorColorfulControl control;
    control.setObjectName("Button");
    setEveryPropertyAwayFromItsDefault(control);

    host::PropertyBag empty;
    // An empty bag restores defaults rather than keeping the current values. The default caption
    // is "Label1", not the object name, and the default font is the ambient font.
    control.ReadProperties(empty);
    EXPECT_EQ(control.StartColor(), 0xFF0000u);
    EXPECT_EQ(control.StopColor(), 0xFFFFFFu);
    EXPECT_TRUE(control.HotTracker());
    EXPECT_EQ(control.Alignment(), 0);
    EXPECT_TRUE(control.AutoRedraw());
    EXPECT_EQ(control.Caption(), "Label1");
    EXPECT_EQ(control.Font(), control.AmbientFont());
    EXPECT_TRUE(control.MouseIcon().isNull());
    EXPECT_EQ(control.MousePointer(), 0);
    EXPECT_TRUE(control.Picture().isNull());
    EXPECT_TRUE(control.imageWidget()->pixmap().isNull());
    EXPECT_FALSE(control.Stretch());
    EXPECT_EQ(control.ToolTipText(), "");
    EXPECT_TRUE(control.ImageVisible());
    EXPECT_TRUE(control.TextVisible());
    EXPECT_EQ(control.AccessKeys(), "");
    EXPECT_TRUE(control.Enabled());

    host::PropertyBag saved;
    control.WriteProperties(saved);
    // With every value back at its default, saving writes no keys.
    EXPECT_TRUE(saved.isEmpty()) << saved.keys().join(',').toStdString();
}

TEST(GradientButtonPersistence, EverySettingComesBackInAnotherInstance)
{
    ZorColorfulControl original;
    setEveryPropertyAwayFromItsDefault(original);
    host::PropertyBag bag;
    original.WriteProperties(bag);
    // There is one key for each of the sixteen properties set away from its default.
    EXPECT_EQ(bag.count(), 16);

    ZorColorfulControl restored;
    restored.ReadProperties(bag);
    host::PropertyBag again;
    restored.WriteProperties(again);
    ASSERT_EQ(again.keys(), bag.keys());
    // Every value the restored control writes must match the value it was restored from.
    for (const QString& key : bag.keys())
        EXPECT_TRUE(again.value(key).sameValue(bag.value(key))) << key.toStdString();
    EXPECT_EQ(restored.Font().family(), "Serif");
    EXPECT_FALSE(restored.Enabled());
}

TEST(GradientButtonPersistence, RestoreAndSaveVisitTheKeysInTheirOrder)
{
    ZorColorfulControl control;
    RecordingBag bag;
    control.ReadProperties(bag);
    control.WriteProperties(bag);
    // Reading and writing follow the same order except at the end: Enabled is read before
    // AccessKeys but written after it.
    EXPECT_EQ(bag.reads,
        (QStringList { "StartColor", "StopColor", "HotTracker", "Alignment", "AutoRedraw",
            "Caption", "Font", "MouseIcon", "MousePointer", "Picture", "Stretch", "ToolTipText",
            "ImageVisible", "TextVisible", "Enabled", "AccessKeys" }));
    EXPECT_EQ(bag.writes,
        (QStringList { "StartColor", "StopColor", "HotTracker", "Alignment", "AutoRedraw",
            "Caption", "Font", "MouseIcon", "MousePointer", "Picture", "Stretch", "ToolTipText",
            "ImageVisible", "TextVisible", "AccessKeys", "Enabled" }));
}

TEST(GradientButtonPersistence, AValueOfTheWrongKindStopsRestoringAtItsKey)
{
    ZorColorfulControl control;
    control.setCaption("Before");
    host::PropertyBag bag;
    bag.setValue("StartColor", PropertyValue::colour(0xFF));
    // The HotTracker entry holds a font where a boolean is expected, so restoring raises HostError
    // number 13 at that key.
    bag.setValue("HotTracker", QFont("Serif"));
    bag.setValue("Caption", "After");
    try {
        control.ReadProperties(bag);
        FAIL() << "no error";
    } catch (const host::HostError& error) {
        EXPECT_EQ(error.number(), 13);
    }
    // StartColor, read before the bad key, keeps its restored value. Caption, read after it, stays
    // "Before".
    EXPECT_EQ(control.StartColor(), 0xFFu);
    EXPECT_EQ(control.Caption(), "Before");
}

TEST(GradientButtonPersistence, RestoredEnabledTouchesNeitherCaptionNorContents)
{
    ZorColorfulControl control;
    auto* contained = new QPushButton("inside");
    control.addContainedControl(contained);
    const QColor captionColour = control.captionLabel()->palette().color(QPalette::WindowText);

    host::PropertyBag bag;
    bag.setValue("Enabled", false);
    // Unlike setEnabled, which recolours the caption, restoring Enabled changes only the property:
    // the caption colour and the contained control stay as they were.
    control.ReadProperties(bag);
    EXPECT_FALSE(control.Enabled());
    EXPECT_EQ(control.captionLabel()->palette().color(QPalette::WindowText), captionColour);
    EXPECT_TRUE(contained->isEnabledTo(&control));
}
