// Registers a control class in the library's class table from the control's own
// source file, so that adding a control takes one line there and no edit here:
//
//     const zor::ControlRegistrar<ZorText> zorTextRegistrar;
//
// (named after the control: the library's sources are compiled several to a batch).
// The class name comes from the control's meta-object, the public header from the
// folder of the registering source file (headers are installed by folder) and must be one of the
// six published classes; any other name is noted, and registering the library then fails naming it.
// The control needs a constructor taking a parent QWidget* and a static publishedMembers() giving
// its member table.
#pragma once

#include "ControlClassTable.h"

#include <QWidget>
#include <source_location>

namespace zor {

template <typename Control> class ControlRegistrar
{
public:
    explicit ControlRegistrar(std::source_location where = std::source_location::current())
    {
        const QString className = QString::fromLatin1(Control::staticMetaObject.className());
        const bool known = ControlClassTable::instance().setImplementation(className,
            { [](QWidget* parent) -> host::UserControl* { return new Control(parent); },
                &Control::staticMetaObject, &Control::publishedMembers,
                ControlClass::headerBeside(where.file_name(), className) });
        if (!known)
            ControlClassTable::instance().rejectControl(className);
    }
};

} // namespace zor
