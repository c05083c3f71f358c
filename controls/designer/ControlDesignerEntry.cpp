#include "ControlDesignerEntry.h"

#include "host/UserControl.h"

ControlDesignerEntry::ControlDesignerEntry(const zor::ControlClass& controlClass,
    std::shared_ptr<host::AmbientProperties> designAmbient, QObject* parent)
    : QObject(parent)
    , controlClass_(controlClass)
    , designAmbient_(std::move(designAmbient))
{ }

// The controls that hold host controls placed inside them.
bool ControlDesignerEntry::isContainer() const
{
    static const QStringList containers { QStringLiteral("ZorColorfulControl"),
        QStringLiteral("ZorPanel"), QStringLiteral("ZorvantDataObject") };
    return containers.contains(controlClass_.className);
}

QString ControlDesignerEntry::domXml() const
{
    QString instanceName = controlClass_.className;
    instanceName[0] = instanceName[0].toLower();
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>120</width><height>40</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(controlClass_.className, instanceName);
}

QWidget* ControlDesignerEntry::createWidget(QWidget* parent)
{
    host::UserControl* control = controlClass_.create(parent);
    control->setAmbient(designAmbient_);
    // Designer names the instance only after creating it; the first placement
    // takes the class's first instance name meanwhile.
    control->setObjectName(controlClass_.className + QLatin1Char('1'));
    control->InitProperties();
    return control;
}
