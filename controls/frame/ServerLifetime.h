// Counts what the library has handed out (live control instances made by its
// factories, and factories not yet released), which decides whether a host
// may unload the library file.
#pragma once

class QWidget;

namespace zor {

class ServerLifetime
{
public:
    static void factoryHandedOut();
    static void factoryReleased();
    // Counts the instance until it is destroyed.
    static void instanceCreated(QWidget* instance);

    static int liveFactories();
    static int liveInstances();
    static bool canUnload() { return liveFactories() == 0 && liveInstances() == 0; }
};

} // namespace zor
