#include "ControlClass.h"

#include "LibraryIdentity.h"

#include "host/MemberTable.h"
#include "host/UserControl.h"

namespace zor {

QString ControlClass::progId() const
{
    return LibraryIdentity::progId(className);
}

QList<host::MemberSlot> ControlClass::memberSlots() const
{
    return implementation.members ? implementation.members().memberSlots()
                                  : QList<host::MemberSlot>();
}

QStringList ControlClass::eventNames() const
{
    return implementation.metaObject ? host::UserControl::eventNamesOf(*implementation.metaObject)
                                     : QStringList();
}

} // namespace zor
