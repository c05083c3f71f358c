#include "PropertyBag.h"

namespace host {

PropertyBag::~PropertyBag() = default;

PropertyValue PropertyBag::ReadProperty(const QString& key, const PropertyValue& defaultValue)
{
    const qsizetype index = indexOf(key);
    return index < 0 ? defaultValue : entries_[index].second;
}

void PropertyBag::WriteProperty(
    const QString& key, const PropertyValue& value, const PropertyValue& defaultValue)
{
    if (!defaultValue.isEmpty() && value.sameValue(defaultValue))
        remove(key);
    else
        setValue(key, value);
}

bool PropertyBag::contains(const QString& key) const
{
    return indexOf(key) >= 0;
}

PropertyValue PropertyBag::value(const QString& key) const
{
    const qsizetype index = indexOf(key);
    return index < 0 ? PropertyValue() : entries_[index].second;
}

QStringList PropertyBag::keys() const
{
    QStringList result;
    for (const auto& entry : entries_)
        result.append(entry.first);
    return result;
}

void PropertyBag::setValue(const QString& key, const PropertyValue& value)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        entries_.append({ key.toLower(), value });
    else
        entries_[index].second = value;
}

void PropertyBag::remove(const QString& key)
{
    const qsizetype index = indexOf(key);
    if (index >= 0)
        entries_.removeAt(index);
}

qsizetype PropertyBag::indexOf(const QString& key) const
{
    const QString lowered = key.toLower();
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].first == lowered)
            return i;
    return -1;
}

} // namespace host
