// How one control of the library appears in Qt Designer: its name, group and
// tooltip, and an instance created through the library's factory in design mode
// (UserMode false), named after its class and given the first-placement defaults.
#pragma once

#include "frame/ControlClass.h"
#include "host/AmbientProperties.h"

#include <QObject>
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
    QString toolTip() const override { return controlClass_.progId(); }
    QString whatsThis() const override { return controlClass_.progId(); }
    QString includeFile() const override { return controlClass_.className + QLatin1String(".h"); }
    QIcon icon() const override { return QIcon(); }
    bool isContainer() const override;
    QString domXml() const override;
    QWidget* createWidget(QWidget* parent) override;

private:
    // The class name numbered from 1, skipping the names already on the form.
    QString freeInstanceName(const QWidget* parent, const QWidget* created) const;

    zor::ControlClass controlClass_;
    std::shared_ptr<host::AmbientProperties> designAmbient_;
};
