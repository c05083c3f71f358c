#include "TwipPlacement.h"

#include "host/NumberRounding.h"

#include <QWidget>
#include <algorithm>

namespace {

constexpr double twipsPerInch = 1440.0;

} // namespace

TwipPlacement::TwipPlacement(QWidget* widget)
    : m_widget(widget)
{ }

double TwipPlacement::twipsPerPixel(const QWidget* widget)
{
    const int dpi = widget->logicalDpiX();
    return dpi > 0 ? twipsPerInch / dpi : 15.0;
}

int TwipPlacement::toPixels(double twips, const QWidget* widget)
{
    return int(host::roundHalfEven(twips / twipsPerPixel(widget)));
}

QRect TwipPlacement::pixelsOf(const QRect& twips) const
{
    const int left = toPixels(twips.left(), m_widget);
    const int top = toPixels(twips.top(), m_widget);
    // Edges are rounded, not sizes, so that neighbouring twip rectangles meet in pixels too.
    const int right = toPixels(twips.left() + twips.width(), m_widget);
    const int bottom = toPixels(twips.top() + twips.height(), m_widget);
    return QRect(left, top, std::max(0, right - left), std::max(0, bottom - top));
}

QRect TwipPlacement::twips() const
{
    const QRect current = m_widget->geometry();
    if (current != m_appliedPixels) {
        const double scale = twipsPerPixel(m_widget);
        m_twips = QRect(int(host::roundHalfEven(current.left() * scale)),
            int(host::roundHalfEven(current.top() * scale)),
            int(host::roundHalfEven(current.width() * scale)),
            int(host::roundHalfEven(current.height() * scale)));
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
