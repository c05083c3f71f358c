// The control library loaded the way the gallery loads it (dlopen, never linked),
// once for the whole test program and kept: controls made from it outlive single
// tests. A failed load is kept too, so every suite reports the same reason.
#pragma once

#include "ControlLibrary.h"

inline ControlLibrary& loadedControls()
{
    static ControlLibrary* library = [] {
        auto* loaded = new ControlLibrary;
        loaded->load(QStringLiteral(ZORVANT_CONTROLS_LIBRARY));
        return loaded;
    }();
    return *library;
}
