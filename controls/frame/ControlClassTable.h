// The library's one table of control classes: all six identities, in published
// order, each joined by its creation function when the control's source file
// registers it (see ControlRegistrar). Factories, registration and the Designer
// plugin all read this table.
#pragma once

#include "ControlClass.h"
#include "zorvantcontrols_export.h"

#include <QList>
#include <QStringList>

namespace zor {

class ZORVANTCONTROLS_EXPORT ControlClassTable
{
public:
    static ControlClassTable& instance();
    // The six classes, none of them implemented yet (the library uses instance()).
    ControlClassTable();

    const QList<ControlClass>& classes() const { return classes_; }
    QList<const ControlClass*> creatableClasses() const;

    // Class identifiers are matched without regard to case, with or without braces.
    const ControlClass* findByClassId(const QString& classId) const;
    const ControlClass* findByName(const QString& className) const;

    // Joins a control's implementation to a known class; false for an unknown name.
    bool setImplementation(const QString& className, ControlImplementation implementation);
    // Controls whose class is not one of the table's: registering the library fails
    // while there are any, naming them.
    void rejectControl(const QString& className);
    const QStringList& rejectedControls() const { return rejectedControls_; }

private:
    QList<ControlClass> classes_;
    QStringList rejectedControls_;
};

} // namespace zor
