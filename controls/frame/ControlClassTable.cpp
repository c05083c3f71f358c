/*
 * Holds the six published classes in a single process-wide table that registrars fill in as their
 * source files load. Lookups scan the list in order and return pointers into it. Creatable classes
 * are the ones that have received a creation function, and the table keeps the names of controls
 * that tried to register under an unknown class.
 */
#include "ControlClassTable.h"

namespace zor {

namespace {
// Trims and upper-cases the identifier, then adds braces when it has no opening one, so "ab-cd"
// becomes "{AB-CD}" and matches the stored form.
QString normalisedId(const QString& classId)
{
    QString id = classId.trimmed().toUpper();
    if (!id.startsWith(QLatin1Char('{')))
        id = QLatin1Char('{') + id + QLatin1Char('}');
    return id;
}
} // namespace

ControlClassTable& ControlClassTable::instance()
{
    // A function-local static is built on first use, so registrar objects in other source files
    // can call this during library load whatever order their static initialisation runs in.
    static ControlClassTable table;
    return table;
}

// Each entry lists class name, class identifier, default and event interface identifiers, summary
// and keepsStoredProperties, then an empty implementation, so no class is creatable until its
// registrar runs.
ControlClassTable::ControlClassTable()
    : classes_ {
        { "ZorText", "{B69924ED-3265-4432-BF53-005345C37179}",
            "{9FBA2436-D37E-481B-9924-5D72F8E3A7E1}", "{EDD8051B-D8E4-4EC4-BBBD-E8E9C3B0474F}",
            QStringLiteral("A text field that takes only the entries of its data type"), true, {} },
        { "ZorvantDataObject", "{E6218668-E1DD-4174-84D8-98EC089763DD}",
            "{161578B1-789E-4501-A585-45A0D37739FF}", "{8E424832-BB1F-41E9-8038-3C9CF56728E3}",
            QStringLiteral("A record navigator that moves through, edits, finds and prints a "
                           "recordset's rows"),
            true, {} },
        { "ZorColorfulControl", "{7A145F7C-6F8E-4231-A909-29869032294D}",
            "{E7120150-AF3D-43FA-959D-3A2BA8611004}", "{C1FB965B-95D7-4349-8EB3-644E930C7219}",
            QStringLiteral("A button drawn as a colour gradient, with a caption and a picture"),
            true, {} },
        { "ZorPanel", "{7BDD62BA-2746-47C9-B335-F9A55DF07AFD}",
            "{D56380B7-7C01-4A7E-A2E6-83252E701EB6}", "{5EA5108F-9CCD-4E62-8277-0B18DD61F818}",
            QStringLiteral(
                "A panel with a title bar that collapses and expands, holding other controls"),
            true, {} },
        { "SearchControl", "{65E29630-A963-43B4-AE7E-C36C3FCCA922}",
            "{D95FEB26-F18A-45B7-9399-7A6E7F65F309}", "{9BB596A8-23B8-4D26-8298-DEC5DF8663B9}",
            QStringLiteral("A search form that filters and finds a recordset's rows by criteria on "
                           "its fields"),
            true, {} },
        { "FocusRect", "{DFB4EF5A-1026-4969-9A59-D50E256F20E4}",
            "{5476EB7A-85B4-4D8D-A0FB-316E0C2F9BF8}", "{A0172A59-0150-46D5-AA29-A69197F4B35F}",
            QStringLiteral("A frame with handles that moves and resizes the control it surrounds"),
            false, {} },
    }
{ }

// Classes still lacking a creation function are left out.
QList<const ControlClass*> ControlClassTable::creatableClasses() const
{
    QList<const ControlClass*> result;
    for (const ControlClass& controlClass : classes_)
        if (controlClass.isCreatable())
            result.append(&controlClass);
    return result;
}

const ControlClass* ControlClassTable::findByClassId(const QString& classId) const
{
    const QString wanted = normalisedId(classId);
    // Comparison is exact, relying on classId being stored upper case with braces.
    for (const ControlClass& controlClass : classes_)
        if (controlClass.classId == wanted)
            return &controlClass;
    return nullptr;
}

const ControlClass* ControlClassTable::findByName(const QString& className) const
{
    // Names are matched exactly and with case.
    for (const ControlClass& controlClass : classes_)
        if (controlClass.className == className)
            return &controlClass;
    return nullptr;
}

bool ControlClassTable::setImplementation(
    const QString& className, ControlImplementation implementation)
{
    for (ControlClass& controlClass : classes_) {
        if (controlClass.className == className) {
            // The first class with that name takes the implementation; registering the same name
            // again replaces it.
            controlClass.implementation = std::move(implementation);
            return true;
        }
    }
    return false;
}

void ControlClassTable::rejectControl(const QString& className)
{
    // Duplicates are kept, one per rejected registration.
    rejectedControls_.append(className);
}

} // namespace zor
