#include "CaptionLabel.h"

#include <QPainter>
#include <QStyle>

CaptionLabel::CaptionLabel(QWidget* parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
}

void CaptionLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Drawn as enabled: the caption colour itself tells the disabled state.
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextShowMnemonic,
        palette(), true, text(), QPalette::WindowText);
}
