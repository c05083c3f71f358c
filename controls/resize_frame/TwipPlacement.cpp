#include "TwipPlacement.h"

#include "host/Twips.h"

#include <QWidget>
#include <algorithm>

TwipPlacement::TwipPlacement(QWidget* widget)
    : m_widget(widget)
{ }

QRect TwipPlacement::pixelsOf(const QRect& twips) const
{
    const int left = Twips::toPixels(twips.left(), m_widget);
    const int top = Twips::toPixels(twips.top(), m_widget);
    // Edges are rounded, not sizes, so that neighbouring twip rectangles meet in pixels too.
    const int right = Twips::toPixels(twips.left() + twips.width(), m_widget);
    const int bottom = Twips::toPixels(twips.top() + twips.height(), m_widget);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QRect TwipPlacement::twips() const
{
    const QRect current = m_widget->geometry();
    if (current != m_appliedPixels) {
        m_twips = QRect(Twips::fromPixels(current.left(), m_widget),
            Twips::fromPixels(current.top(), m_widget),
            Twips::fromPixels(current.width(), m_widget),
            Twips::fromPixels(current.height(), m_widget));
        m_appliedPixels = current;
    }
    return m_twips;
}

void TwipPlacement::setTwips(const QRect& twips)
{
    m_twips = twips;
    m_appliedPixels = pixelsOf(twips);
    m_widget->setGeometry(m_appliedPixels);
}
