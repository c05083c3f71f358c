// The published members of a control in slot order, each with its dispatch
// identifier and, for properties, the functions that read and write it. A
// property that can be read and written takes a read slot and then a write slot.
// Standard members use the standard identifiers; the others are numbered by the
// control library.
#pragma once

#include "HostExport.h"
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QObject;

namespace host {

namespace DispId {
constexpr int BackColor = -501;
constexpr int FillColor = -510;
constexpr int Enabled = -514;
constexpr int Text = -517;
} // namespace DispId

enum class MemberAccess { ReadWrite, ReadOnly, WriteOnly, Method };
enum class SlotKind { PropertyGet, PropertyPut, Method };

using MemberGet = std::function<QVariant(const QObject&)>;
using MemberPut = std::function<void(QObject&, const QVariant&)>;

struct ZORVANT_HOST_EXPORT MemberSlot
{
    QString name;
    SlotKind kind;
    int dispid;
    MemberGet get; // a PropertyGet slot's reader
    MemberPut put; // a PropertyPut slot's writer
    // Set before the other properties by a form that sets several, since setting it
    // puts others back to their starting values.
    bool setFirst = false;
};

class ZORVANT_HOST_EXPORT MemberTable
{
public:
    // Appends the slots of one member: a read and a write slot for a ReadWrite
    // property, one slot otherwise.
    void add(const char* name, MemberAccess access, int dispid, MemberGet get = {},
        MemberPut put = {}, bool setFirst = false);

    const QList<MemberSlot>& memberSlots() const { return memberSlots_; }

    // Lookups; names are matched without regard to case and give the published
    // spelling back.
    std::optional<QString> nameOf(int dispid) const;
    std::optional<int> dispidOf(const QString& name) const;
    std::optional<QString> canonicalName(const QString& name) const;
    bool has(const QString& name, SlotKind kind) const;
    const MemberSlot* find(const QString& name, SlotKind kind) const;
    bool isEmpty() const { return memberSlots_.isEmpty(); }
    // The published names in slot order, each once.
    QStringList memberNames() const;

private:
    QList<MemberSlot> memberSlots_;
};

} // namespace host
