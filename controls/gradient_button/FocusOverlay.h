// The focus indicator of the gradient button: a frame over the whole control
// that lets the caption show through and takes no mouse input.
#pragma once

#include <QWidget>

class FocusOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit FocusOverlay(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
