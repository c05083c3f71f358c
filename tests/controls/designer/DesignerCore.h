// Qt Designer's editor core with the control library's plugin loaded and initialised
// in it, made once for the test program: the core's own property sheets are the ones
// the plugin's sheets wrap, and its form windows load and save .ui files as Designer
// does.
#pragma once

#include <QString>

class QDesignerFormEditorInterface;
class QDesignerCustomWidgetInterface;
class QDesignerPropertySheetExtension;
class QObject;

namespace designer_test {

QDesignerFormEditorInterface* core();
QDesignerCustomWidgetInterface* entryNamed(const QString& className);
QDesignerPropertySheetExtension* sheetOf(QObject* object);
// The folder above the plugin's "designer" folder, as QT_PLUGIN_PATH would name it.
QString pluginFolder();

} // namespace designer_test
