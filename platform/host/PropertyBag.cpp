/*
 * Keeps entries in first-written order in entries_ and indexes them by lower-case key in places_.
 * Every change must keep each places_ value equal to that key's position in entries_.
 */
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
    // An Empty default never matches, so when no default is given the value is always stored, even
    // an Empty one.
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

void PropertyBag::clear()
{
    entries_.clear();
    places_.clear();
}

void PropertyBag::swapEntries(PropertyBag& other) noexcept
{
    entries_.swap(other.entries_);
    places_.swap(other.places_);
}

void PropertyBag::setValue(const QString& key, const PropertyValue& value)
{
    QString lowered = key.toLower();
    const auto place = places_.constFind(lowered);
    // Overwriting keeps the key's first position, so the saving order does not change.
    if (place != places_.constEnd()) {
        entries_[*place].second = value;
        return;
    }
    places_.insert(lowered, entries_.size());
    entries_.append({ std::move(lowered), value });
}

void PropertyBag::remove(const QString& key)
{
    const qsizetype index = indexOf(key);
    if (index < 0)
        return;
    places_.remove(entries_[index].first);
    entries_.removeAt(index);
    // Removing shifts every later entry down by one, so their places are renumbered. For example,
    // removing index 1 of 4 renumbers the entries that now sit at 1 and 2.
    for (qsizetype i = index; i < entries_.size(); ++i)
        places_[entries_[i].first] = i;
}

qsizetype PropertyBag::indexOf(const QString& key) const
{
    return places_.value(key.toLower(), -1);
}

} // namespace host
