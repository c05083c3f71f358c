// A control's stored settings: typed values under keys matched without regard
// to case (kept in lower case, in the order first written). Values equal to
// their default are not stored. PropertyBagFormat reads and writes it as text.
#pragma once

#include "HostExport.h"
#include "PropertyValue.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>

namespace host {

class ZORVANT_HOST_EXPORT PropertyBag
{
public:
    virtual ~PropertyBag();

    // The stored value for the key, or defaultValue when the key is absent.
    virtual PropertyValue ReadProperty(
        const QString& key, const PropertyValue& defaultValue = PropertyValue());

    // Stores value under key unless it equals defaultValue; a value equal to its
    // default removes an entry written earlier, so restoring yields the default.
    virtual void WriteProperty(const QString& key, const PropertyValue& value,
        const PropertyValue& defaultValue = PropertyValue());

    bool contains(const QString& key) const;
    PropertyValue value(const QString& key) const;
    QStringList keys() const;
    int count() const { return int(entries_.size()); }
    bool isEmpty() const { return entries_.isEmpty(); }
    void clear();
    // Exchanges the entries of the two bags.
    void swapEntries(PropertyBag& other) noexcept;

    // Puts a value without comparing it with any default (used when loading).
    void setValue(const QString& key, const PropertyValue& value);
    void remove(const QString& key);

private:
    qsizetype indexOf(const QString& key) const;

    QList<QPair<QString, PropertyValue>> entries_;
    QHash<QString, qsizetype> places_; // each lower-case key's index in entries_
};

} // namespace host
