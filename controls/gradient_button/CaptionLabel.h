// The caption strip of the gradient button: a transparent label that shows an
// ampersand's letter underlined, without making it a shortcut of its own.
#pragma once

#include <QLabel>

class CaptionLabel : public QLabel
{
    Q_OBJECT
public:
    explicit CaptionLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
