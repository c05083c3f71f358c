// Status bar with three panels: 1 a free text panel (starts empty), 2 the current
// time and 3 the current date in the locale's short formats, which the bar keeps
// current by itself. Panels are numbered from 1.
#pragma once

#include <QStatusBar>
#include <QTimer>
#include <array>

namespace wdg {

class StatusPanel;

class StatusBar : public QStatusBar
{
    Q_OBJECT
public:
    static constexpr int PanelCount = 3;

    explicit StatusBar(QWidget* parent = nullptr);

    // rec::Error SubscriptOutOfRange for a panel outside 1..PanelCount. Text given to
    // the time or date panel shows until the next clock update.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

    // Sets the time and date panels from the clock now.
    void refreshClock();

private:
    StatusPanel* panelAt(int panel) const;
    void scheduleNextTick();

    std::array<StatusPanel*, PanelCount> panels_ {};
    QTimer clock_;
};

} // namespace wdg
