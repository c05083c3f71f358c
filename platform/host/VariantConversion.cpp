/*
 * Converts values that arrive through calls by name to the type a parameter takes. parameterTypeOf
 * reads a by-reference parameter's type from its name with the trailing '&' removed. convertedTo
 * returns a value that already has the right type unchanged and rejects 16-bit numbers that are
 * out of range. Otherwise it lets QVariant convert the value, and throws a type mismatch when that
 * fails.
 */
#include "VariantConversion.h"

#include "HostError.h"

#include <QMetaMethod>

namespace host {

namespace {

// A 16-bit parameter takes only numbers that fit; a conversion would wrap them.
void checkSixteenBitRange(const QVariant& value, QMetaType type)
{
    const int id = type.id();
    if (id != QMetaType::Short && id != QMetaType::UShort)
        return;
    bool isNumber = false;
    const double number = value.toDouble(&isNumber);
    // Only numbers are range-checked here; a value with no numeric reading is left for the
    // conversion to accept or reject.
    if (!isNumber)
        return;
    const double low = id == QMetaType::Short ? -32768.0 : 0.0;
    const double high = id == QMetaType::Short ? 32767.0 : 65535.0;
    if (number < low || number > high)
        throw HostError::overflow();
}

} // namespace

ParameterType parameterTypeOf(const QMetaMethod& method, int index)
{
    QByteArray name = method.parameterTypes().at(index);
    if (!name.endsWith('&'))
        return { method.parameterMetaType(index), false };
    // For a name such as "int&", the type is looked up by "int".
    name.chop(1);
    return { QMetaType::fromName(name), true };
}

QVariant convertedTo(const QVariant& value, QMetaType type)
{
    if (value.metaType() == type)
        return value;
    checkSixteenBitRange(value, type);
    QVariant copy = value;
    if (!copy.convert(type))
        throw HostError::typeMismatch();
    return copy;
}

} // namespace host
