// How one control of the library appears in Qt Designer: its name, group, icon and
// texts, its designed size, and an instance created through the library's factory in
// design mode (UserMode false), named after its class and given the first-placement
// defaults. Initialising the entry gives Designer the controls' property sheets.
#pragma once

#include "frame/ControlClass.h"
#include "host/AmbientProperties.h"

#include <QIcon>
#include <QObject>
#include <QSize>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <memory>

class ControlDesignerEntry : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    static constexpr const char* Group = "Zorvant Controls";

    ControlDesignerEntry(const zor::ControlClass& controlClass,
        std::shared_ptr<host::AmbientProperties> designAmbient, QObject* parent = nullptr);

    QString name() const override { return controlClass_.className; }
    QString group() const override { return QString::fromLatin1(Group); }
    QString toolTip() const override { return controlClass_.summary; }
    QString whatsThis() const override;
    QString includeFile() const override { return controlClass_.implementation.header; }
    QIcon icon() const override { return icon_; }
    bool isContainer() const override;
    QString domXml() const override;
    QWidget* createWidget(QWidget* parent) override;
    void initialize(QDesignerFormEditorInterface* core) override;
    bool isInitialized() const override { return initialized_; }

private:
    // The class name numbered from 1, skipping the names already on the form.
    QString freeInstanceName(const QWidget* parent, const QWidget* created) const;
    // The icon is the control as it first looks, shrunk; the size is that control's.
    void takeDesignedLook();

    zor::ControlClass controlClass_;
    std::shared_ptr<host::AmbientProperties> designAmbient_;
    QIcon icon_;
    QSize designedSize_;
    bool initialized_ = false;
};
