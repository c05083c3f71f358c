// Puts a short hint into the first status panel when the pointer moves over a
// control, or when a control receives the keyboard focus. The hint stays until
// something else replaces it.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QWidget;
namespace wdg {
class StatusBar;
}

class StatusHints : public QObject
{
    Q_OBJECT
public:
    StatusHints(wdg::StatusBar& statusBar, QObject* parent = nullptr);

    // Scroll areas (lists, grids) get the hint over their viewport too.
    void onPointerMove(QWidget* control, const QString& hint);
    void onFocus(QWidget* control, const QString& hint);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QWidget* control, QHash<QObject*, QString>& hints, const QString& hint);

    wdg::StatusBar& statusBar_;
    QHash<QObject*, QString> moveHints_;
    QHash<QObject*, QString> focusHints_;
};
