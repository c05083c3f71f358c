// Conversion of values arriving through calls by name to the type a member
// takes, with the error hosts expect when there is no such reading.
#pragma once

#include <QMetaType>
#include <QVariant>

class QMetaMethod;

namespace host {

// A parameter of a method or an event as calls by name see it. A by-reference
// parameter (its type name ends in '&') hands the caller's value in and the
// member's change back.
struct ParameterType
{
    QMetaType type;
    bool byReference;
};
ParameterType parameterTypeOf(const QMetaMethod& method, int index);

// The value as the given type; HostError 13 "Type mismatch" when it has no reading
// of that type.
QVariant convertedTo(const QVariant& value, QMetaType type);

template <typename T> T convertedTo(const QVariant& value)
{
    return convertedTo(value, QMetaType::fromType<T>()).template value<T>();
}

} // namespace host
