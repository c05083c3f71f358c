// One drawn part of a resize frame: the dotted outline or a solid grab handle. It takes
// no mouse input, so the frame itself receives every press, move and release.
#pragma once

#include <QWidget>

class FrameShape : public QWidget
{
    Q_OBJECT

public:
    enum Style { DottedOutline, SolidSquare };

    FrameShape(Style style, const QString& name, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Style style_;
};
