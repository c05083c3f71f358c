#include "host/OleColor.h"
#include "host/OleDate.h"

#include <ctime>
#include <gtest/gtest.h>

using host::ColorValue;
using host::OleDate;

TEST(ColorValue, ExplicitColoursKeepRedInTheLowByte)
{
    EXPECT_EQ(ColorValue::toQColor(0x0000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorValue::toQColor(0xFF8040), QColor(0x40, 0x80, 0xFF));
    EXPECT_EQ(ColorValue::fromQColor(QColor(0x40, 0x80, 0xFF)), 0xFF8040u);
    EXPECT_EQ(ColorValue::rgb(1, 2, 3), 0x030201u);
}

TEST(ColorValue, SystemColoursComeFromThePalette)
{
    QPalette palette;
    palette.setColor(QPalette::Active, QPalette::Base, QColor(1, 2, 3));
    palette.setColor(QPalette::Active, QPalette::Button, QColor(4, 5, 6));
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(7, 8, 9));
    EXPECT_EQ(ColorValue::toQColor(ColorValue::WindowBackground, palette), QColor(1, 2, 3));
    EXPECT_EQ(ColorValue::toQColor(ColorValue::ButtonFace, palette), QColor(4, 5, 6));
    EXPECT_EQ(ColorValue::toQColor(ColorValue::ButtonText, palette), QColor(7, 8, 9));
    EXPECT_EQ(ColorValue::toQColor(0x80000063, palette), QColor(Qt::black));
}

// A form file keeps a QColor; every colour number comes back from it as it was.
TEST(ColorValue, ColourNumbersComeBackFromTheirFormColour)
{
    for (const host::OleColor value :
        { ColorValue::rgb(1, 2, 3), ColorValue::rgb(255, 255, 255), ColorValue::SystemFlag,
            ColorValue::ButtonFace, ColorValue::SystemFlag + ColorValue::LastSystemIndex }) {
        EXPECT_EQ(ColorValue::fromFormColor(ColorValue::toFormColor(value)), value) << value;
    }
    // An explicit colour shows as itself, a system colour as its actual colour.
    EXPECT_EQ(ColorValue::toFormColor(ColorValue::rgb(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(ColorValue::toFormColor(ColorValue::ButtonFace).rgb(),
        ColorValue::toQColor(ColorValue::ButtonFace).rgb());
    // Alphas that stand for no system colour are dropped.
    EXPECT_EQ(ColorValue::fromFormColor(QColor(10, 20, 30, 100)), ColorValue::rgb(10, 20, 30));
}

TEST(OleDate, DayNumbersAndTimeFractions)
{
    const struct
    {
        double day;
        QDateTime when;
    } cases[] = {
        { 0.0, QDateTime(QDate(1899, 12, 30), QTime(0, 0)) },
        { 2.25, QDateTime(QDate(1900, 1, 1), QTime(6, 0)) },
        { -1.25, QDateTime(QDate(1899, 12, 29), QTime(6, 0)) },
        { 2958465.0, QDateTime(QDate(9999, 12, 31), QTime(0, 0)) },
        { -109205.0, QDateTime(QDate(1601, 1, 1), QTime(0, 0)) },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OleDate::toDateTime(c.day), c.when) << c.day;
        EXPECT_EQ(OleDate::fromDateTime(c.when), c.day) << c.day;
    }
}

// On the days the clocks change, the stored time of day is the time on the clock.
TEST(OleDate, TimesOfDayComeBackAcrossClockChanges)
{
    const QByteArray savedZone = qgetenv("TZ");
    qputenv("TZ", "GMT0BST,M3.5.0/1,M10.5.0"); // clocks forward 31 March 2024, back 27 October
    tzset();
    for (const QDate day : { QDate(2024, 3, 31), QDate(2024, 10, 27) }) {
        const double noon = double(OleDate::epoch().daysTo(day)) + 0.5;
        EXPECT_EQ(OleDate::toDateTime(noon), QDateTime(day, QTime(12, 0)))
            << day.toString().toStdString();
        EXPECT_EQ(OleDate::fromDateTime(OleDate::toDateTime(noon)), noon);
    }
    if (savedZone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", savedZone);
    tzset();
}
