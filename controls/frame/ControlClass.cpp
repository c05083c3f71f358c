#include "ControlClass.h"

#include "LibraryIdentity.h"

namespace zor {

QString ControlClass::progId() const
{
    return LibraryIdentity::progId(className);
}

} // namespace zor
