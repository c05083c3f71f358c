#include "FollowingLog.h"

#include <QScrollBar>

FollowingLog::FollowingLog(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setReadOnly(true);
}

// The editor's own rule follows only while the last line is in view, which lines
// logged before the log was first shown already pushed out of it; the scroll bar
// says whether the user left the end.
void FollowingLog::appendLine(const QString& line)
{
    QScrollBar* bar = verticalScrollBar();
    const bool following = bar->value() >= bar->maximum();
    appendPlainText(line);
    if (following)
        bar->setValue(bar->maximum());
}
