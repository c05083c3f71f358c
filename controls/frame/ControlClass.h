// One control class of the library: its identities and, once the control's own
// source file has registered it, the function that creates an instance.
#pragma once

#include "zorvantcontrols_export.h"
#include <QString>
#include <functional>

class QWidget;

namespace host {
class UserControl;
}

namespace zor {

using CreateControl = std::function<host::UserControl*(QWidget* parent)>;

struct ZORVANTCONTROLS_EXPORT ControlClass
{
    QString className; // "ZorColorfulControl"
    QString classId; // "{7A145F7C-...}", upper case with braces
    QString interfaceId; // the default interface "_" + className
    QString eventInterfaceId; // the event interface "__" + className
    bool keepsStoredProperties = true;
    CreateControl create; // empty until the control registers itself

    QString progId() const;
    QString interfaceName() const { return QLatin1Char('_') + className; }
    QString eventInterfaceName() const { return QLatin1String("__") + className; }
    bool isCreatable() const { return bool(create); }
};

} // namespace zor
