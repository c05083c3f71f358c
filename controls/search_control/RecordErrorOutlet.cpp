/*
 * Reports a record error as the raised signal when at least one slot is connected to it, and
 * otherwise as one warning line with the number and description.
 */
#include "RecordErrorOutlet.h"

#include "recordset/Error.h"

#include <QDebug>
#include <QMetaMethod>

RecordErrorOutlet::RecordErrorOutlet(QObject* parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("recordErrors"));
}

void RecordErrorOutlet::report(const rec::Error& error)
{
    if (isSignalConnected(QMetaMethod::fromSignal(&RecordErrorOutlet::raised))) {
        emit raised(error.number(), error.description());
        return;
    }
    qWarning().noquote()
        << QStringLiteral("Error Number %1\r\n%2").arg(error.number()).arg(error.description());
}
