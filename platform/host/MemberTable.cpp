#include "MemberTable.h"

namespace host {

MemberTable::MemberTable(std::initializer_list<MemberDeclaration> members)
{
    for (const MemberDeclaration& member : members) {
        const QString name = QString::fromLatin1(member.name);
        switch (member.access) {
        case MemberAccess::ReadWrite:
            memberSlots_.append({ name, SlotKind::PropertyGet, member.dispid });
            memberSlots_.append({ name, SlotKind::PropertyPut, member.dispid });
            break;
        case MemberAccess::ReadOnly:
            memberSlots_.append({ name, SlotKind::PropertyGet, member.dispid });
            break;
        case MemberAccess::WriteOnly:
            memberSlots_.append({ name, SlotKind::PropertyPut, member.dispid });
            break;
        case MemberAccess::Method:
            memberSlots_.append({ name, SlotKind::Method, member.dispid });
            break;
        }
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

bool MemberTable::has(const QString& name, SlotKind kind) const
{
    for (const MemberSlot& slot : memberSlots_)
        if (slot.kind == kind && slot.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace host
