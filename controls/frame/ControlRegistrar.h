// Registers a control class in the library's class table from the control's own
// source file, so that adding a control takes one line there and no edit here:
//
//     static const zor::ControlRegistrar<ZorText> registrar;
//
// The class name comes from the control's meta-object and must be one of the six
// published classes. The control needs a constructor taking a parent QWidget*.
#pragma once

#include "ControlClassTable.h"

#include <QWidget>

namespace zor {

template <typename Control> class ControlRegistrar
{
public:
    ControlRegistrar()
    {
        ControlClassTable::instance().setCreator(
            QString::fromLatin1(Control::staticMetaObject.className()),
            [](QWidget* parent) -> host::UserControl* { return new Control(parent); });
    }
};

} // namespace zor
