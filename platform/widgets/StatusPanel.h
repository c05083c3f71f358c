// One panel of the status bar: a sunken frame that paints a single line of text,
// elided at the right. Setting text only schedules a repaint, so callers may set it
// for every file of a scan.
#pragma once

#include <QFrame>

namespace wdg {

class StatusPanel : public QFrame
{
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    const QString& text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

} // namespace wdg
