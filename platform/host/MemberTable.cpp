/*
 * Holds a control's published members as a flat list of slots, one per getter, setter or method,
 * searched in the order they were added. Name lookups ignore case and return the first match,
 * while nameOf and canonicalName give back the spelling stored when the member was added.
 */
#include "MemberTable.h"

namespace host {

void MemberTable::add(
    const char* name, MemberAccess access, int dispid, MemberGet get, MemberPut put, bool setFirst)
{
    const QString published = QString::fromLatin1(name);
    switch (access) {
    // A read-write property becomes two adjacent slots, getter then setter, sharing one dispid, so
    // lookups by dispid find the getter's entry first.
    case MemberAccess::ReadWrite:
        memberSlots_.append(
            { published, SlotKind::PropertyGet, dispid, std::move(get), {}, setFirst });
        memberSlots_.append(
            { published, SlotKind::PropertyPut, dispid, {}, std::move(put), setFirst });
        break;
    case MemberAccess::ReadOnly:
        memberSlots_.append({ published, SlotKind::PropertyGet, dispid, std::move(get), {} });
        break;
    case MemberAccess::WriteOnly:
        memberSlots_.append(
            { published, SlotKind::PropertyPut, dispid, {}, std::move(put), setFirst });
        break;
    case MemberAccess::Method:
        // Methods carry no accessors; Dispatcher invokes them through the object's meta-object.
        memberSlots_.append({ published, SlotKind::Method, dispid, {}, {} });
        break;
    }
}

std::optional<QString> MemberTable::nameOf(int dispid) const
{
    for (const MemberSlot& slot : memberSlots_)
        if (slot.dispid == dispid)
            return slot.name;
    return std::nullopt;
}

std::optional<int> MemberTable::dispidOf(const QString& name) const
{
    for (const MemberSlot& slot : memberSlots_)
        if (slot.name.compare(name, Qt::CaseInsensitive) == 0)
            return slot.dispid;
    return std::nullopt;
}

std::optional<QString> MemberTable::canonicalName(const QString& name) const
{
    for (const MemberSlot& slot : memberSlots_)
        if (slot.name.compare(name, Qt::CaseInsensitive) == 0)
            return slot.name;
    return std::nullopt;
}

const MemberSlot* MemberTable::find(const QString& name, SlotKind kind) const
{
    for (const MemberSlot& slot : memberSlots_)
        if (slot.kind == kind && slot.name.compare(name, Qt::CaseInsensitive) == 0)
            return &slot;
    return nullptr;
}

bool MemberTable::has(const QString& name, SlotKind kind) const
{
    return find(name, kind) != nullptr;
}

QStringList MemberTable::memberNames() const
{
    QStringList names;
    for (const MemberSlot& slot : memberSlots_)
        if (names.isEmpty() || names.last() != slot.name)
            names.append(slot.name);
    return names;
}

} // namespace host
