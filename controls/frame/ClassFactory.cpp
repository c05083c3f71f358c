/*
 * Each handout, release and created instance is reported to ServerLifetime, which DllCanUnloadNow
 * consults. The private destructor leaves Release as the only way to delete a factory.
 */
#include "ClassFactory.h"

#include "ServerLifetime.h"
#include "host/UserControl.h"

namespace zor {

ClassFactory::ClassFactory(const ControlClass& controlClass)
    : create_(controlClass.implementation.create)
    , className_(controlClass.className.toLatin1())
{
    ServerLifetime::factoryHandedOut();
}

QWidget* ClassFactory::CreateInstance(QWidget* parent)
{
    host::UserControl* instance = create_(parent);
    ServerLifetime::instanceCreated(instance);
    return instance;
}

void ClassFactory::Release()
{
    ServerLifetime::factoryReleased();
    delete this;
}

} // namespace zor
