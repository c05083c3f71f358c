// Keeps a widget's place in its container and its size in twips, exactly, while the
// widget itself can only sit on whole pixels. It follows the widget when something else
// (the host, a layout) moves or resizes it to other pixels.
#pragma once

#include <QRect>

class QWidget;

class TwipPlacement
{
public:
    explicit TwipPlacement(QWidget* widget);

    QRect twips() const;
    void setTwips(const QRect& twips);

private:
    QRect pixelsOf(const QRect& twips) const;

    QWidget* widget_;
    mutable QRect twips_;
    mutable QRect appliedPixels_;
};
