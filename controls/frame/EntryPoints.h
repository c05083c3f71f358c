// The four entry points of the library file, exported by name as C functions,
// and the result codes they give. Hosts that load the file with dlopen look the
// functions up by these names and call them through the pointer types below.
//
// The registration store is the folder named by ZORVANT_REGISTRY_DIR, otherwise
// $XDG_DATA_HOME/ZorvantControls/registry, otherwise
// ~/.local/share/ZorvantControls/registry.
#pragma once

#include "ControlClassFactory.h"
#include "zorvantcontrols_export.h"

#include <cstdint>

namespace zor {
using Result = std::int32_t;
constexpr Result ResultOk = 0;
constexpr Result ResultFalse = 1;
constexpr Result ResultNoPointer = std::int32_t(0x80004003u);
constexpr Result ResultClassNotAvailable = std::int32_t(0x80040111u);
constexpr Result ResultRegistrationFailed = std::int32_t(0x80040201u);

using RegisterServerFunction = Result (*)();
using GetClassObjectFunction = Result (*)(const char* classId, ControlClassFactory** factory);
using CanUnloadNowFunction = Result (*)();
} // namespace zor

extern "C" {
// Writes the registration record of the type library and of every control the
// library can create; ResultRegistrationFailed when the store cannot be written.
ZORVANTCONTROLS_EXPORT zor::Result DllRegisterServer();
// Removes everything DllRegisterServer writes (all six classes, registered or not).
ZORVANTCONTROLS_EXPORT zor::Result DllUnregisterServer();
// The factory for the class identifier ("{...}"), or ResultClassNotAvailable.
ZORVANTCONTROLS_EXPORT zor::Result DllGetClassObject(
    const char* classId, zor::ControlClassFactory** factory);
// ResultOk when no instance and no factory handed out is alive, else ResultFalse.
ZORVANTCONTROLS_EXPORT zor::Result DllCanUnloadNow();
}
