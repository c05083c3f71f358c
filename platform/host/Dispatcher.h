// Drives an object through its published members by name or dispatch
// identifier: property get and put through the member table's accessors, method
// calls through Q_INVOKABLE (the overload with as many parameters as arguments given),
// by-reference arguments handed back to the caller as events hand them back.
#pragma once

#include "MemberTable.h"

#include <QVariant>
#include <QVariantList>

class QObject;

namespace host {

class Dispatcher
{
public:
    Dispatcher(QObject* object, const MemberTable& table);

    // Unknown members raise HostError 438, a write-only get 394, a read-only put
    // 383, a wrong argument count 450 and an unconvertible argument 13.
    QVariant get(const QString& name) const;
    QVariant get(int dispid) const;
    void put(const QString& name, const QVariant& value) const;
    void put(int dispid, const QVariant& value) const;
    // By-reference arguments come back in args as the method left them.
    QVariant call(const QString& name, QVariantList& args) const;
    QVariant call(int dispid, QVariantList& args) const;

private:
    QString published(const QString& name) const;
    QString published(int dispid) const;

    QObject* object_;
    const MemberTable& table_;
};

} // namespace host
