/*
 * Registers one factory per extension manager for both property sheet interfaces; when Designer
 * asks it for a sheet of a host::UserControl, it builds a ControlPropertySheet wrapping the sheets
 * Designer's own factories give. That sheet becomes the control's child, so a later request for
 * either interface returns it.
 */
#include "ControlPropertySheetFactory.h"

#include "ControlPropertySheet.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

namespace {

const QString sheetIid = Q_TYPEID(QDesignerPropertySheetExtension);
const QString dynamicSheetIid = Q_TYPEID(QDesignerDynamicPropertySheetExtension);

} // namespace

ControlPropertySheetFactory::ControlPropertySheetFactory(QExtensionManager* manager)
    : QExtensionFactory(manager)
{ }

void ControlPropertySheetFactory::install(QDesignerFormEditorInterface* core)
{
    QExtensionManager* manager = core->extensionManager();
    // The factory is a child of the manager, so a direct child of this type means install already
    // ran for this editor.
    if (manager->findChild<ControlPropertySheetFactory*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    auto* factory = new ControlPropertySheetFactory(manager);
    manager->registerExtensions(factory, sheetIid);
    manager->registerExtensions(factory, dynamicSheetIid);
}

// The manager asks the factories registered last first, so Designer's own sheet is
// found by asking the manager again while this factory declines.
QObject* ControlPropertySheetFactory::createExtension(
    QObject* object, const QString& iid, QObject*) const
{
    auto* control = qobject_cast<host::UserControl*>(object);
    if (!control || askingDesigner_ || (iid != sheetIid && iid != dynamicSheetIid))
        return nullptr;
    // Reusing the child sheet keeps a single set of changed flags behind both interfaces.
    if (auto* sheet
        = control->findChild<ControlPropertySheet*>(QString(), Qt::FindDirectChildrenOnly))
        return sheet;
    // The nested lookups reach createExtension again, which then returns null, so the manager
    // falls through to Designer's factories.
    askingDesigner_ = true;
    auto* standard = qt_extension<QDesignerPropertySheetExtension*>(extensionManager(), object);
    auto* standardDynamic
        = qt_extension<QDesignerDynamicPropertySheetExtension*>(extensionManager(), object);
    askingDesigner_ = false;
    // With nothing to wrap, declining leaves Designer its own sheet.
    if (!standard || !standardDynamic)
        return nullptr;
    return new ControlPropertySheet(control, standard, standardDynamic);
}
