// The search control's published members in interface order (the key filters
// first) and its two stored settings.
#include "SearchControl.h"

#include "host/PropertyTable.h"
#include "recordset/Recordset.h"

// The table is built once, on the first call, and its entry order is the order the members are
// published in. The two stored entries give a bag key, an empty-text default and lambdas that read
// and write connectionString_ and sqlString_ directly rather than through the setters. The
// Recordset getter casts away const because Recordset() is not const. The setter passes null to
// setRecordset for any object that is not a rec::Recordset.
const host::PropertyTable<SearchControl>& SearchControl::properties()
{
    using host::constantValue;
    using host::PropertyValue;
    using P = host::Property<SearchControl>;
    using C = SearchControl;
    static const host::PropertyTable<SearchControl> table {
        P::method("DecimalValue", 0x60030000),
        P::method("NumberValue", 0x60030001),
        P::method("stringValue", 0x60030002),
        P::readWrite("ConnectionString", 0x68030003, &C::ConnectionString, &C::setConnectionString)
            .stored(
                "ConnectionString", constantValue(QString()),
                [](const C& c) { return PropertyValue(c.connectionString_); },
                [](C& c, const PropertyValue& v) { c.connectionString_ = v.toText(); }),
        P::readWrite("SQLString", 0x68030004, &C::SQLString, &C::setSQLString)
            .stored(
                "SQLString", constantValue(QString()),
                [](const C& c) { return PropertyValue(c.sqlString_); },
                [](C& c, const PropertyValue& v) { c.sqlString_ = v.toText(); }),
        P::readWrite<QObject*>(
            "Recordset", 0x68030005,
            [](const C& c) -> QObject* { return const_cast<C&>(c).Recordset(); },
            [](C& c, QObject* value) { c.setRecordset(qobject_cast<rec::Recordset*>(value)); }),
        P::readWrite("Enabled", host::DispId::Enabled, &C::Enabled, &C::setEnabled),
        P::method("OpenRecordset", 0x60030006),
        P::method("InitializeValues", 0x60030007),
        P::method("CloseSearchControlConnection", 0x60030008),
        P::method("CloseRecordset", 0x60030009),
    };
    return table;
}

const host::MemberTable& SearchControl::publishedMembers()
{
    // Every instance returns the same static member list.
    return properties().members();
}

const host::MemberTable& SearchControl::memberTable() const
{
    return publishedMembers();
}

// Both texts go back to the empty defaults that the stored entries declare.
void SearchControl::InitProperties()
{
    sqlString_.clear();
    connectionString_.clear();
}

// Restoring opens nothing: the host calls OpenRecordset when it wants the rows.
void SearchControl::ReadProperties(host::PropertyBag& bag)
{
    // Only the two entries marked stored name a bag key, so the recordset and Enabled are not kept
    // between sessions.
    properties().restore(*this, bag);
}

void SearchControl::WriteProperties(host::PropertyBag& bag)
{
    properties().save(*this, bag);
}
