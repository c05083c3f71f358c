/*
 * Implements the four exported entry points on top of the class table, the registration store and
 * ServerLifetime. Registration writes to the default store folder using this library's own file
 * path, and the class object call gives the caller a new factory, which it gives up through
 * Release.
 */
#include "EntryPoints.h"

#include "ClassFactory.h"
#include "ControlClassTable.h"
#include "RegistrationStore.h"
#include "ServerLifetime.h"

#include <QString>
#include <dlfcn.h>

namespace {

// The path of this library file as the loader found it.
QString libraryPath()
{
    // dladdr on the address of a function defined in this library gives the file that contains it;
    // if it fails, the path is empty.
    Dl_info info {};
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &info) && info.dli_fname)
        return QString::fromLocal8Bit(info.dli_fname);
    return QString();
}

} // namespace

zor::Result DllRegisterServer()
{
    zor::RegistrationStore store(zor::RegistrationStore::defaultFolder());
    const bool written = store.registerLibrary(zor::ControlClassTable::instance(), libraryPath());
    return written ? zor::ResultOk : zor::ResultRegistrationFailed;
}

zor::Result DllUnregisterServer()
{
    zor::RegistrationStore store(zor::RegistrationStore::defaultFolder());
    const bool removed = store.unregisterLibrary(zor::ControlClassTable::instance());
    return removed ? zor::ResultOk : zor::ResultRegistrationFailed;
}

zor::Result DllGetClassObject(const char* classId, zor::ControlClassFactory** factory)
{
    if (!factory || !classId)
        return zor::ResultNoPointer;
    *factory = nullptr;
    // findByClassId accepts any case, with or without braces.
    const zor::ControlClass* controlClass
        = zor::ControlClassTable::instance().findByClassId(QString::fromLatin1(classId));
    // A known class whose source file never registered is refused like an unknown one.
    if (!controlClass || !controlClass->isCreatable())
        return zor::ResultClassNotAvailable;
    *factory = new zor::ClassFactory(*controlClass);
    return zor::ResultOk;
}

zor::Result DllCanUnloadNow()
{
    return zor::ServerLifetime::canUnload() ? zor::ResultOk : zor::ResultFalse;
}
