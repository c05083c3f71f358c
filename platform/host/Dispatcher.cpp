/*
 * Resolves a name or dispatch identifier to the member table's stored spelling, then serves gets
 * and puts through the table's accessors and method calls through Qt's meta-object system. Each
 * failure here is thrown as a HostError carrying a number. The object is held by pointer and the
 * table by reference, so both must outlive the dispatcher.
 */
#include "Dispatcher.h"

#include "HostError.h"
#include "VariantConversion.h"

#include <QMetaMethod>
#include <QObject>
#include <array>

namespace host {

namespace {

// Matches the ten argument slots that QMetaMethod::invoke takes; slots beyond args.size() stay
// default-constructed and end the argument list for the call.
constexpr int MaxArguments = 10;

HostError notSupported()
{
    return HostError(HostError::MemberNotSupported,
        QStringLiteral("Object doesn't support this property or method"));
}

HostError wrongArgumentCount()
{
    return HostError(HostError::WrongArgumentCount,
        QStringLiteral("Wrong number of arguments or invalid property assignment"));
}

} // namespace

Dispatcher::Dispatcher(QObject* object, const MemberTable& table)
    : object_(object)
    , table_(table)
{ }

QString Dispatcher::published(const QString& name) const
{
    const std::optional<QString> canonical = table_.canonicalName(name);
    if (!canonical)
        throw notSupported();
    return *canonical;
}

QString Dispatcher::published(int dispid) const
{
    const std::optional<QString> name = table_.nameOf(dispid);
    if (!name)
        throw notSupported();
    return *name;
}

QVariant Dispatcher::get(const QString& name) const
{
    const QString member = published(name);
    const MemberSlot* slot = table_.find(member, SlotKind::PropertyGet);
    // When no getter exists, a setter under the same name turns the failure into 394 instead of
    // 438.
    if (!slot) {
        if (table_.has(member, SlotKind::PropertyPut))
            throw HostError(
                HostError::PropertyIsWriteOnly, QStringLiteral("Property is write-only"));
        throw notSupported();
    }
    return slot->get(*object_);
}

QVariant Dispatcher::get(int dispid) const
{
    return get(published(dispid));
}

void Dispatcher::put(const QString& name, const QVariant& value) const
{
    const QString member = published(name);
    const MemberSlot* slot = table_.find(member, SlotKind::PropertyPut);
    if (!slot) {
        if (table_.has(member, SlotKind::PropertyGet))
            throw HostError(HostError::PropertyIsReadOnly, QStringLiteral("Property is read-only"));
        throw notSupported();
    }
    slot->put(*object_, value);
}

void Dispatcher::put(int dispid, const QVariant& value) const
{
    put(published(dispid), value);
}

QVariant Dispatcher::call(const QString& name, QVariantList& args) const
{
    const QString member = published(name);
    if (!table_.has(member, SlotKind::Method))
        throw notSupported();
    if (args.size() > MaxArguments)
        throw wrongArgumentCount();

    const QMetaObject* meta = object_->metaObject();
    const QByteArray wanted = member.toLatin1();
    bool nameFound = false;
    for (int index = 0; index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        // Signals are skipped; every other method of that name is a candidate.
        if (method.name() != wanted || method.methodType() == QMetaMethod::Signal)
            continue;
        nameFound = true;
        // A name match with the wrong parameter count is remembered so that the end reports 450
        // rather than 438, for example one argument given to a two-parameter method.
        if (method.parameterCount() != args.size())
            continue;

        // The method receives the addresses of these values, so a by-reference
        // parameter changes them in place.
        std::array<QVariant, MaxArguments> values;
        // values owns the argument data for the whole call, since each QGenericArgument only
        // points into it.
        std::array<QGenericArgument, MaxArguments> arguments;
        for (int i = 0; i < args.size(); ++i) {
            const QMetaType type = parameterTypeOf(method, i).type;
            // A QVariant parameter takes the argument as it is (optional values).
            if (type == QMetaType::fromType<QVariant>()) {
                values[i] = args[i];
                arguments[i] = QGenericArgument(type.name(), &values[i]);
            } else {
                values[i] = convertedTo(args[i], type);
                arguments[i] = QGenericArgument(type.name(), values[i].data());
            }
        }
        QVariant result;
        if (method.returnMetaType().id() != QMetaType::Void)
            result = QVariant(method.returnMetaType(), nullptr);
        QGenericReturnArgument returned(
            method.typeName(), result.isValid() ? result.data() : nullptr);
        if (!method.invoke(object_, Qt::DirectConnection, returned, arguments[0], arguments[1],
                arguments[2], arguments[3], arguments[4], arguments[5], arguments[6], arguments[7],
                arguments[8], arguments[9])) {
            throw notSupported();
        }
        for (int i = 0; i < args.size(); ++i)
            if (parameterTypeOf(method, i).byReference)
                args[i] = values[i];
        return result;
    }
    throw nameFound ? wrongArgumentCount() : notSupported();
}

QVariant Dispatcher::call(int dispid, QVariantList& args) const
{
    return call(published(dispid), args);
}

} // namespace host
