/*
 * Paints one line of text inside a sunken frame. setText stores the text and schedules a repaint,
 * sizeHint measures the stored text, and paintEvent draws it elided to fit the contents rect.
 */
#include "StatusPanel.h"

#include <QPainter>

namespace wdg {

StatusPanel::StatusPanel(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // A fixed vertical policy keeps layouts at the height sizeHint gives, whatever the text.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void StatusPanel::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    // Only a repaint: the panel's size never follows its text.
    update();
}

QSize StatusPanel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int margins = 2 * (frameWidth() + metrics.averageCharWidth());
    // The width is at least four average characters even for empty text, plus a frame and one
    // character of margin on each side.
    return { qMax(metrics.horizontalAdvance(text_), 4 * metrics.averageCharWidth()) + margins,
        metrics.height() + 2 * frameWidth() + 2 };
}

void StatusPanel::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    const int indent = fontMetrics().averageCharWidth() / 2;
    const QRect area = contentsRect().adjusted(indent, 0, -indent, 0);
    painter.drawText(area, Qt::AlignVCenter | Qt::AlignLeft,
        fontMetrics().elidedText(text_, Qt::ElideRight, area.width()));
}

} // namespace wdg
