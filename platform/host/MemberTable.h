// The published members of a control in slot order, each with its dispatch
// identifier. A property that can be read and written takes a read slot and then
// a write slot. Standard members use the standard identifiers; the others are
// numbered by the control library.
#pragma once

#include <QList>
#include <QString>
#include <initializer_list>
#include <optional>

namespace host {

namespace DispId {
constexpr int BackColor = -501;
constexpr int FillColor = -510;
constexpr int Enabled = -514;
constexpr int Text = -517;
} // namespace DispId

enum class MemberAccess { ReadWrite, ReadOnly, WriteOnly, Method };
enum class SlotKind { PropertyGet, PropertyPut, Method };

struct MemberDeclaration
{
    const char* name;
    MemberAccess access;
    int dispid;
};

struct MemberSlot
{
    QString name;
    SlotKind kind;
    int dispid;
};

class MemberTable
{
public:
    MemberTable() = default;
    MemberTable(std::initializer_list<MemberDeclaration> members);

    const QList<MemberSlot>& memberSlots() const { return memberSlots_; }

    // Lookups; names are matched without regard to case and give the published
    // spelling back.
    std::optional<QString> nameOf(int dispid) const;
    std::optional<int> dispidOf(const QString& name) const;
    std::optional<QString> canonicalName(const QString& name) const;
    bool has(const QString& name, SlotKind kind) const;
    bool isEmpty() const { return memberSlots_.isEmpty(); }

private:
    QList<MemberSlot> memberSlots_;
};

} // namespace host
