/*
 * Treats the twip rectangle as the truth and the widget's pixels as derived from it. setTwips
 * stores the twips and places the widget at the rounded pixels. twips() returns the stored value
 * while the widget still sits at those pixels, and otherwise rebuilds it from the current pixels.
 * The fields are mutable so the const getter can refresh them.
 */
#include "TwipPlacement.h"

#include "host/Twips.h"

#include <QWidget>
#include <algorithm>

TwipPlacement::TwipPlacement(QWidget* widget)
    : widget_(widget)
{ }

QRect TwipPlacement::pixelsOf(const QRect& twips) const
{
    const int left = Twips::toPixels(twips.left(), widget_);
    const int top = Twips::toPixels(twips.top(), widget_);
    // Edges are rounded, not sizes, so that neighbouring twip rectangles meet in pixels too.
    const int right = Twips::toPixels(twips.left() + twips.width(), widget_);
    const int bottom = Twips::toPixels(twips.top() + twips.height(), widget_);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QRect TwipPlacement::twips() const
{
    const QRect current = widget_->geometry();
    // Once something else has moved the widget, the twips come from its pixels and the exact
    // values are lost.
    if (current != appliedPixels_) {
        twips_ = QRect(Twips::fromPixels(current.left(), widget_),
            Twips::fromPixels(current.top(), widget_), Twips::fromPixels(current.width(), widget_),
            Twips::fromPixels(current.height(), widget_));
        appliedPixels_ = current;
    }
    return twips_;
}

void TwipPlacement::setTwips(const QRect& twips)
{
    twips_ = twips;
    appliedPixels_ = pixelsOf(twips);
    widget_->setGeometry(appliedPixels_);
}
