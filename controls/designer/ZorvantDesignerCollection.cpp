/*
 * Adds one Designer entry per creatable class of the table, all sharing one ambient-properties
 * object whose user mode is off.
 */
#include "ZorvantDesignerCollection.h"

#include "ControlDesignerEntry.h"
#include "frame/ControlClassTable.h"

ZorvantDesignerCollection::ZorvantDesignerCollection(QObject* parent)
    : QObject(parent)
{
    auto designAmbient = std::make_shared<host::AmbientProperties>();
    designAmbient->setUserMode(false);
    for (const zor::ControlClass* controlClass :
        zor::ControlClassTable::instance().creatableClasses())
        entries_.append(new ControlDesignerEntry(*controlClass, designAmbient, this));
}
