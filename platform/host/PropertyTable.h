// One control's published members and stored settings, described once: each entry
// gives a member's name, dispatch identifier and accessors and, for a stored setting,
// its persistence key, its defaults for restoring and saving and where the value lives.
// The table derives the member table (slot order), the restoring order and the saving
// order from that one list, so that adding a property is one entry.
//
//     using P = host::Property<ZorPanel>;
//     P::readWrite("Caption", 0x68030009, &ZorPanel::Caption, &ZorPanel::setCaption)
//         .stored("Caption", host::constantValue("ZorPanel"), ...),
#pragma once

#include "MemberTable.h"
#include "PropertyBag.h"
#include "VariantConversion.h"

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>

namespace host {

template <typename Control> class Property
{
public:
    using Value = std::function<PropertyValue(const Control&)>;
    using Restore = std::function<void(Control&, const PropertyValue&)>;
    // Where a stored setting is restored: in table order, or before or after all others.
    enum class Restored { InOrder, First, Last };

    template <typename T, typename U>
    static Property readWrite(
        const char* name, int dispid, T (Control::*get)() const, void (Control::*put)(U))
    {
        return Property(name, MemberAccess::ReadWrite, dispid, reader(get), writer(put));
    }
    // A property with no accessors of its own in the class: the entry reads and writes
    // it (P::readWrite<QString>("Tag", id, [](const C& c) {...}, [](C& c, QString v) {...})).
    template <typename T>
    static Property readWrite(const char* name, int dispid, std::function<T(const Control&)> get,
        std::function<void(Control&, T)> put)
    {
        return Property(
            name, MemberAccess::ReadWrite, dispid,
            [get](const Control& control) { return QVariant::fromValue(get(control)); },
            [put](
                Control& control, const QVariant& value) { put(control, convertedTo<T>(value)); });
    }
    template <typename T>
    static Property readOnly(const char* name, int dispid, T (Control::*get)() const)
    {
        return Property(name, MemberAccess::ReadOnly, dispid, reader(get), {});
    }
    template <typename U>
    static Property writeOnly(const char* name, int dispid, void (Control::*put)(U))
    {
        return Property(name, MemberAccess::WriteOnly, dispid, {}, writer(put));
    }
    // A method, called through its Q_INVOKABLE declaration.
    static Property method(const char* name, int dispid)
    {
        return Property(name, MemberAccess::Method, dispid, {}, {});
    }
    // A stored setting that no published member stands for.
    static Property storedOnly() { return Property(nullptr, MemberAccess::Method, 0, {}, {}); }

    // Restoring reads key against defaultValue and applies the value with restore,
    // quietly; saving writes current against the same default.
    Property stored(const char* key, Value defaultValue, Value current, Restore restore) const
    {
        Property copy = *this;
        copy.key_ = key;
        copy.restoreDefault_ = defaultValue;
        copy.saveDefault_ = std::move(defaultValue);
        copy.current_ = std::move(current);
        copy.restore_ = std::move(restore);
        return copy;
    }
    // Saving compares with another default than restoring.
    Property savedAgainst(Value saveDefault) const
    {
        Property copy = *this;
        copy.saveDefault_ = std::move(saveDefault);
        return copy;
    }
    Property restored(Restored when) const
    {
        Property copy = *this;
        copy.when_ = when;
        return copy;
    }
    // A form that sets several properties sets this one before the others, since
    // setting it puts others back to their starting values.
    Property setFirst() const
    {
        Property copy = *this;
        copy.setFirst_ = true;
        return copy;
    }

    const char* name() const { return name_; }
    const char* key() const { return key_; }
    Restored when() const { return when_; }

    void addTo(MemberTable& table) const
    {
        if (!name_)
            return;
        MemberGet get;
        if (get_)
            get = [read = get_](
                      const QObject& object) { return read(static_cast<const Control&>(object)); };
        MemberPut put;
        if (put_)
            put = [write = put_](QObject& object, const QVariant& value) {
                write(static_cast<Control&>(object), value);
            };
        table.add(name_, access_, dispid_, std::move(get), std::move(put), setFirst_);
    }
    void restoreFrom(Control& control, PropertyBag& bag) const
    {
        restore_(control, bag.ReadProperty(QString::fromLatin1(key_), restoreDefault_(control)));
    }
    void saveTo(const Control& control, PropertyBag& bag) const
    {
        bag.WriteProperty(QString::fromLatin1(key_), current_(control), saveDefault_(control));
    }

private:
    using Get = std::function<QVariant(const Control&)>;
    using Put = std::function<void(Control&, const QVariant&)>;

    Property(const char* name, MemberAccess access, int dispid, Get get, Put put)
        : name_(name)
        , access_(access)
        , dispid_(dispid)
        , get_(std::move(get))
        , put_(std::move(put))
    { }

    template <typename T> static Get reader(T (Control::*get)() const)
    {
        return [get](const Control& control) { return QVariant::fromValue((control.*get)()); };
    }
    template <typename U> static Put writer(void (Control::*put)(U))
    {
        using Argument = std::remove_cvref_t<U>;
        return [put](Control& control, const QVariant& value) {
            (control.*put)(convertedTo<Argument>(value));
        };
    }

    const char* name_;
    MemberAccess access_;
    int dispid_;
    Get get_;
    Put put_;
    const char* key_ = nullptr;
    Value restoreDefault_;
    Value saveDefault_;
    Value current_;
    Restore restore_;
    Restored when_ = Restored::InOrder;
    bool setFirst_ = false;
};

// A default that does not depend on the control.
inline auto constantValue(const PropertyValue& value)
{
    return [value](const auto&) { return value; };
}

template <typename Control> class PropertyTable
{
public:
    PropertyTable(std::initializer_list<Property<Control>> entries)
        : entries_(entries)
    {
        for (const Property<Control>& entry : entries_)
            entry.addTo(members_);
    }

    const MemberTable& members() const { return members_; }

    // The persistence keys in saving order.
    QStringList keys() const
    {
        QStringList result;
        for (const Property<Control>& entry : entries_)
            if (entry.key())
                result.append(QString::fromLatin1(entry.key()));
        return result;
    }

    // Stops at the first value that cannot be converted; the ones before it stay applied.
    // beforeLast runs once the settings restored in table order are applied.
    void restore(
        Control& control, PropertyBag& bag, const std::function<void()>& beforeLast = {}) const
    {
        using Restored = typename Property<Control>::Restored;
        for (const Restored when : { Restored::First, Restored::InOrder, Restored::Last }) {
            if (when == Restored::Last && beforeLast)
                beforeLast();
            for (const Property<Control>& entry : entries_)
                if (entry.key() && entry.when() == when)
                    entry.restoreFrom(control, bag);
        }
    }

    void save(const Control& control, PropertyBag& bag) const
    {
        for (const Property<Control>& entry : entries_)
            if (entry.key())
                entry.saveTo(control, bag);
    }

private:
    QList<Property<Control>> entries_;
    MemberTable members_;
};

} // namespace host
