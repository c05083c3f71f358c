// The library's one table of control classes: all six identities, in published
// order, each joined by its creation function when the control's source file
// registers it (see ControlRegistrar). Factories, registration and the Designer
// plugin all read this table.
#pragma once

#include "ControlClass.h"
#include "zorvantcontrols_export.h"

#include <QList>

namespace zor {

class ZORVANTCONTROLS_EXPORT ControlClassTable
{
public:
    static ControlClassTable& instance();

    const QList<ControlClass>& classes() const { return classes_; }
    QList<const ControlClass*> creatableClasses() const;

    // Class identifiers are matched without regard to case, with or without braces.
    const ControlClass* findByClassId(const QString& classId) const;
    const ControlClass* findByName(const QString& className) const;

    // Joins a creation function to a known class; false for an unknown name.
    bool setCreator(const QString& className, CreateControl create);

private:
    ControlClassTable();

    QList<ControlClass> classes_;
};

} // namespace zor
