/*
 * File-level counters, raised and lowered by the static methods, record how many factories and
 * instances are still handed out.
 */
#include "ServerLifetime.h"

#include <QObject>
#include <QWidget>

namespace zor {

namespace {
int factories = 0;
int instances = 0;
} // namespace

void ServerLifetime::factoryHandedOut()
{
    ++factories;
}

void ServerLifetime::factoryReleased()
{
    --factories;
}

void ServerLifetime::instanceCreated(QWidget* instance)
{
    ++instances;
    // Counting down on destroyed covers every way a widget is deleted, including deletion by its
    // parent.
    QObject::connect(instance, &QObject::destroyed, [] { --instances; });
}

int ServerLifetime::liveFactories()
{
    return factories;
}

int ServerLifetime::liveInstances()
{
    return instances;
}

} // namespace zor
