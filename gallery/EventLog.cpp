/*
 * Writes log lines to a file that open() truncates, each as UTF-8 followed by a newline and
 * flushed at once; lines are dropped until open succeeds.
 */
#include "EventLog.h"

bool EventLog::open(const QString& path)
{
    file_.setFileName(path);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        error_ = QStringLiteral("\"%1\": %2").arg(path, file_.errorString());
        return false;
    }
    return true;
}

void EventLog::append(const QString& line)
{
    if (!file_.isOpen())
        return;
    file_.write(line.toUtf8());
    file_.write("\n");
    file_.flush();
}
