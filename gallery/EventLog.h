// The gallery's event log in a file: every line the window logs is written there
// too, as it happens and flushed at once, so that a run can be checked without
// reading the screen.
#pragma once

#include <QFile>
#include <QString>

class EventLog
{
public:
    // False, with errorString() naming the file and the cause, when the file cannot
    // be created.
    bool open(const QString& path);
    bool isOpen() const { return file_.isOpen(); }
    QString errorString() const { return error_; }

    void append(const QString& line);

private:
    QFile file_;
    QString error_;
};
