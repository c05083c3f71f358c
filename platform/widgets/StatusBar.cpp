/*
 * Builds a three-panel status bar and drives the time and date panels from a single-shot timer.
 * Each timeout refreshes both panels and schedules the next wake-up just past the coming second.
 * Panel access goes through panelAt, which maps the public 1-based number to the array index.
 */
#include "StatusBar.h"

#include "StatusPanel.h"
#include "WidgetError.h"
#include "recordset/Error.h"

#include <QDateTime>
#include <QLocale>

namespace wdg {

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    for (StatusPanel*& panel : panels_)
        panel = new StatusPanel(this);
    // Only the first panel stretches; the other two sit at the right as permanent widgets.
    addWidget(panels_[0], 1);
    addPermanentWidget(panels_[1]);
    addPermanentWidget(panels_[2]);

    clock_.setSingleShot(true);
    connect(&clock_, &QTimer::timeout, this, [this] {
        refreshClock();
        scheduleNextTick();
    });
    refreshClock();
    scheduleNextTick();
}

StatusPanel* StatusBar::panelAt(int panel) const
{
    if (panel < 1 || panel > PanelCount)
        throw rec::Error(WidgetError::SubscriptOutOfRange, QStringLiteral("Index out of bounds"));
    return panels_[size_t(panel - 1)];
}

void StatusBar::setPanelText(int panel, const QString& text)
{
    panelAt(panel)->setText(text);
}

QString StatusBar::panelText(int panel) const
{
    return panelAt(panel)->text();
}

void StatusBar::refreshClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    const QLocale locale;
    const QString time = locale.toString(now.time(), QLocale::ShortFormat);
    const QString date = locale.toString(now.date(), QLocale::ShortFormat);
    panels_[1]->setText(time);
    panels_[2]->setText(date);
    // Panels only grow, so a narrower time does not make the bar jump.
    for (StatusPanel* panel : { panels_[1], panels_[2] })
        panel->setMinimumWidth(qMax(panel->minimumWidth(), panel->sizeHint().width()));
}

void StatusBar::scheduleNextTick()
{
    // Wake just after the next whole second, where a short time format may change.
    const int msIntoSecond = QTime::currentTime().msec();
    // Restarting on each tick keeps the timer aligned to the second: at 300 ms into a second it
    // waits 705 ms and wakes 5 ms after the next second begins.
    clock_.start(1000 - msIntoSecond + 5);
}

} // namespace wdg
