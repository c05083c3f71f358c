// The navigator's status line: a label of fixed designed width that shows as much of
// its text as fits, ending in an ellipsis, and offers the whole text as its tool tip
// whenever it is cut. text() is always the whole text. Assistive tools see it as a
// status bar and are told of every new text.
#pragma once

#include <QLabel>

class StatusLine : public QLabel
{
    Q_OBJECT
public:
    explicit StatusLine(QWidget* parent = nullptr);

    void showText(const QString& text);
    // Whether the whole text fits the label's width in its font.
    bool textFits() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refreshToolTip();
};
