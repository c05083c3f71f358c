// The gallery's event log on screen: read-only lines that keep the newest one in
// view as they come, unless the user has scrolled up to read older ones; scrolling
// back to the end follows again.
#pragma once

#include <QPlainTextEdit>

class FollowingLog : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit FollowingLog(QWidget* parent = nullptr);

    void appendLine(const QString& line);
};
