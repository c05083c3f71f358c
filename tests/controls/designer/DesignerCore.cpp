/*
 * Builds one Designer form-editor core per process on first use, and gives out the plugin's widget
 * entries and property sheets through it. core() adds the plugin folder's parent to the library
 * path before it creates the core, so the core's plugin scan finds the control library. entryNamed
 * loads the plugin once through a static loader and initialises the matching entry against that
 * core.
 */
#include "DesignerCore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertySheetExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetCollectionInterface>

namespace designer_test {

QString pluginFolder()
{
    return QFileInfo(QStringLiteral(ZORVANT_DESIGNER_PLUGIN))
        .dir()
        .absoluteFilePath(QStringLiteral(".."));
}

QDesignerFormEditorInterface* core()
{
    // A function-local static is built on the first call only, so every test shares one core.
    static QDesignerFormEditorInterface* const instance = [] {
        QCoreApplication::addLibraryPath(pluginFolder());
        QDesignerFormEditorInterface* made = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::initializePlugins(made);
        // Form windows ask the integration which features the editor has.
        new QDesignerIntegration(made, made);
        return made;
    }();
    return instance;
}

QDesignerCustomWidgetInterface* entryNamed(const QString& className)
{
    static QPluginLoader loader(QStringLiteral(ZORVANT_DESIGNER_PLUGIN));
    auto* collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(loader.instance());
    if (!collection)
        return nullptr;
    // Returns the first entry whose name matches, or null when none does or the plugin fails to
    // load.
    for (QDesignerCustomWidgetInterface* entry : collection->customWidgets()) {
        if (entry->name() == className) {
            entry->initialize(core());
            return entry;
        }
    }
    return nullptr;
}

QDesignerPropertySheetExtension* sheetOf(QObject* object)
{
    return qt_extension<QDesignerPropertySheetExtension*>(core()->extensionManager(), object);
}

} // namespace designer_test
