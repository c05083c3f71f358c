// The window's surface: paints the window picture from the top left corner, at
// its own size, behind every control.
#pragma once

#include <QPixmap>
#include <QWidget>

class FormBackground : public QWidget
{
    Q_OBJECT
public:
    FormBackground(const QPixmap& picture, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap picture_;
};
