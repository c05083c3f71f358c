// One control class of the library: its identities and, once the control's own
// source file has registered it, the function that creates an instance and the
// members of its two interfaces.
#pragma once

#include "zorvantcontrols_export.h"

#include "host/MemberTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
struct QMetaObject;

namespace host {
class UserControl;
}

namespace zor {

using CreateControl = std::function<host::UserControl*(QWidget* parent)>;

// What a control's own source file gives the class table (see ControlRegistrar).
struct ControlImplementation
{
    CreateControl create;
    const QMetaObject* metaObject = nullptr; // its events are the signals it declares
    // The default interface; asked for only once the application runs, since the
    // tables hold values (pictures, fonts) that need it.
    const host::MemberTable& (*members)() = nullptr;
    QString header; // its public header below the include folder: "typed_text/ZorText.h"
};

struct ZORVANTCONTROLS_EXPORT ControlClass
{
    QString className; // "ZorColorfulControl"
    QString classId; // "{7A145F7C-...}", upper case with braces
    QString interfaceId; // the default interface "_" + className
    QString eventInterfaceId; // the event interface "__" + className
    QString summary; // what the control is, in one line
    bool keepsStoredProperties = true;
    ControlImplementation implementation; // empty until the control registers itself

    QString progId() const;
    QString interfaceName() const { return QLatin1Char('_') + className; }
    QString eventInterfaceName() const { return QLatin1String("__") + className; }
    bool isCreatable() const { return bool(implementation.create); }
    host::UserControl* create(QWidget* parent) const { return implementation.create(parent); }
    // The default interface's slots and the event interface's events, in slot order.
    QList<host::MemberSlot> memberSlots() const;
    QStringList eventNames() const;

    // The header named after the class in the folder of sourceFile, as installed.
    static QString headerBeside(const char* sourceFile, const QString& className);
};

} // namespace zor
