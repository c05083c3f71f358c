// Where the search control sends record-access errors that arise while the user
// works it (typing, clicking, leaving a box), since those have no caller to
// return to. The control keeps one as a child named "recordErrors"; a host
// connects to its raised(long, QString) signal by name, as it connects to any
// signal of a control it loaded. Errors of calls the host makes itself (methods
// and properties) are raised to the host directly and never come here.
#pragma once

#include <QObject>

namespace rec {
class Error;
}

class RecordErrorOutlet : public QObject
{
    Q_OBJECT
public:
    explicit RecordErrorOutlet(QObject* parent = nullptr);

    // Raises the error to whoever listens; without a listener it is written to
    // the program's warnings, so that it is never lost unseen.
    void report(const rec::Error& error);

signals:
    void raised(long number, const QString& description);
};
