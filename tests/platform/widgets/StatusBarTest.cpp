/*
 * Checks StatusBar's panels, numbered 1 to 3. Panel 1 holds free text, and panels 2 and 3 show the
 * current time and date in the locale's short format. Any other panel number throws rec::Error
 * from both the setter and the getter. The clock panels are compared with times taken just before
 * and after construction, so a minute change in between still passes.
 */
#include "widgets/StatusBar.h"
#include "recordset/Error.h"
#include "widgets/WidgetError.h"

#include <QDateTime>
#include <QLocale>
#include <gtest/gtest.h>

using wdg::StatusBar;

namespace {

TEST(StatusBar, TextPanelStartsEmptyAndKeepsWhatIsSet)
{
    StatusBar bar;
    EXPECT_EQ(bar.panelText(1), QString());
    bar.setPanelText(1, "Updating SETUP.EXE");
    EXPECT_EQ(bar.panelText(1), "Updating SETUP.EXE");
    bar.setPanelText(1, "");
    EXPECT_EQ(bar.panelText(1), QString());
}

TEST(StatusBar, ClockPanelsShowShortTimeAndDate)
{
    const QLocale locale;
    const QDateTime before = QDateTime::currentDateTime();
    StatusBar bar;
    const QDateTime after = QDateTime::currentDateTime();
    const QStringList times { locale.toString(before.time(), QLocale::ShortFormat),
        locale.toString(after.time(), QLocale::ShortFormat) };
    const QStringList dates { locale.toString(before.date(), QLocale::ShortFormat),
        locale.toString(after.date(), QLocale::ShortFormat) };
    EXPECT_TRUE(times.contains(bar.panelText(2))) << bar.panelText(2).toStdString();
    EXPECT_TRUE(dates.contains(bar.panelText(3))) << bar.panelText(3).toStdString();

    // A clock panel can be overwritten like a text panel; refreshClock puts the current time back.
    bar.setPanelText(2, "stale");
    bar.refreshClock();
    EXPECT_NE(bar.panelText(2), "stale");
}

TEST(StatusBar, PanelOutsideOneToThreeRaises)
{
    StatusBar bar;
    for (int panel : { 0, 4, -1 }) {
        try {
            bar.setPanelText(panel, "x");
            ADD_FAILURE() << "panel " << panel;
        } catch (const rec::Error& error) {
            // The error carries the widget subscript-out-of-range number, not just any rec::Error.
            EXPECT_EQ(error.number(), wdg::WidgetError::SubscriptOutOfRange);
        }
        EXPECT_THROW(bar.panelText(panel), rec::Error);
    }
}

} // namespace
