// Hands Qt Designer a ControlPropertySheet for every control of the library, in place
// of Designer's own sheet, which the ControlPropertySheet then wraps. One sheet per
// control answers both the property sheet and the dynamic property sheet interfaces.
#pragma once

#include <QtDesigner/QExtensionFactory>

class QDesignerFormEditorInterface;

class ControlPropertySheetFactory : public QExtensionFactory
{
    Q_OBJECT

public:
    // Registers a factory with the editor's extension manager, once per manager.
    static void install(QDesignerFormEditorInterface* core);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;

private:
    explicit ControlPropertySheetFactory(QExtensionManager* manager);

    // Set while Designer's own sheet is asked for, so that this factory declines.
    mutable bool askingDesigner_ = false;
};
