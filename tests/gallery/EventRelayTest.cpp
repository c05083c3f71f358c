/*
 * Checks that an EventRelay attached to a widget reports each signal by name with named argument
 * values, including a reference argument, while a handler the host connects afterwards can still
 * change that argument.
 */
#include "EventRelay.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

class KeyRaiser : public QWidget
{
    Q_OBJECT
signals:
    void KeyPress(short& KeyAscii);
    void MouseDown(short Button, short Shift, float X, float Y);
};

} // namespace

TEST(EventRelay, ReportsEventsWithValuesIncludingThoseByReference)
{
    QStringList lines;
    EventRelay relay([&](QObject*, const QString& event, const QStringList& arguments) {
        lines.append(event + "(" + arguments.join(", ") + ")");
    });
    KeyRaiser raiser;
    relay.attach(&raiser);
    QObject::connect(&raiser, &KeyRaiser::KeyPress, [](short& key) { key = 0; });

    // 'a' is 97, so KeyAscii=97 shows the relay, connected first, logged the value before the
    // host's handler set it to 0.
    short key = 'a';
    emit raiser.KeyPress(key);
    emit raiser.MouseDown(1, 2, 3.5f, 4.0f);
    EXPECT_EQ(key, 0) << "the host's handler still changes the argument";
    EXPECT_EQ(lines,
        (QStringList { "KeyPress(KeyAscii=97)", "MouseDown(Button=1, Shift=2, X=3.5, Y=4)" }));
}

#include "EventRelayTest.moc"
