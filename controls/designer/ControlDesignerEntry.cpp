/*
 * Each entry presents one control class to Qt Designer. The constructor makes a throwaway instance
 * to take the control's default size and a 32-pixel icon, and domXml hands that size to Designer
 * as the placed geometry. createWidget makes real instances through the library's
 * DllGetClassObject factory, giving each the design ambient, a free instance name and its initial
 * properties in the same order as the throwaway. initialize installs the property sheet factory
 * only once.
 */
#include "ControlDesignerEntry.h"

#include "ControlPropertySheetFactory.h"
#include "frame/EntryPoints.h"
#include "host/UserControl.h"

#include <QPainter>
#include <QPixmap>

ControlDesignerEntry::ControlDesignerEntry(const zor::ControlClass& controlClass,
    std::shared_ptr<host::AmbientProperties> designAmbient, QObject* parent)
    : QObject(parent)
    , controlClass_(controlClass)
    , designAmbient_(std::move(designAmbient))
{
    takeDesignedLook();
}

void ControlDesignerEntry::takeDesignedLook()
{
    constexpr int IconSide = 32;
    // The throwaway instance has no parent and is freed by unique_ptr when the method returns.
    std::unique_ptr<host::UserControl> control(controlClass_.create(nullptr));
    // The ambient and the name are set before InitProperties, as in createWidget, so the size and
    // look match a placed instance.
    control->setAmbient(designAmbient_);
    control->setObjectName(controlClass_.className);
    control->InitProperties();
    designedSize_ = control->size();
    // KeepAspectRatio keeps the shape: a 100×50 control becomes 32×16.
    const QPixmap look
        = control->grab().scaled(IconSide, IconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap icon(IconSide, IconSide);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    // The shrunk look is centred: for 32×16 the offset is ((32-32)/2, (32-16)/2), which is (0, 8).
    const QRect place(
        QPoint((IconSide - look.width()) / 2, (IconSide - look.height()) / 2), look.size());
    painter.drawPixmap(place.topLeft(), look);
    // An outline, so that a light control (a white text field) shows on a light box.
    painter.setPen(Qt::darkGray);
    // The rectangle is shrunk by one pixel, so the one-pixel outline stays inside the look's area.
    painter.drawRect(place.adjusted(0, 0, -1, -1));
    painter.end();
    icon_ = QIcon(icon);
}

QString ControlDesignerEntry::whatsThis() const
{
    // Gives the summary, then ". ", then the ProgID.
    return controlClass_.summary + QLatin1String(". ") + controlClass_.progId();
}

void ControlDesignerEntry::initialize(QDesignerFormEditorInterface* core)
{
    // Designer can call initialize more than once; the property sheet factory is installed only on
    // the first call.
    if (initialized_)
        return;
    ControlPropertySheetFactory::install(core);
    initialized_ = true;
}

// The controls that hold host controls placed inside them: the navigator, the panel
// and the gradient button.
bool ControlDesignerEntry::isContainer() const
{
    static const QStringList containers { QStringLiteral("ZorColorfulControl"),
        QStringLiteral("ZorPanel"), QStringLiteral("ZorvantDataObject") };
    return containers.contains(controlClass_.className);
}

QString ControlDesignerEntry::domXml() const
{
    QString instanceName = controlClass_.className;
    // Only the first letter is lowered: "ZorPanel" gives the instance name "zorPanel".
    instanceName[0] = instanceName[0].toLower();
    return QStringLiteral("<ui language=\"c++\">\n"
                          " <widget class=\"%1\" name=\"%2\">\n"
                          "  <property name=\"geometry\">\n"
                          "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                          "  </property>\n"
                          " </widget>\n"
                          "</ui>\n")
        .arg(controlClass_.className, instanceName)
        .arg(designedSize_.width())
        .arg(designedSize_.height());
}

// Through the library's factory, so that the instance counts for DllCanUnloadNow.
QWidget* ControlDesignerEntry::createWidget(QWidget* parent)
{
    zor::ControlClassFactory* factory = nullptr;
    // If no factory is found for the class ID, nothing is created and Designer receives null.
    if (DllGetClassObject(controlClass_.classId.toLatin1().constData(), &factory) != zor::ResultOk)
        return nullptr;
    auto* control = static_cast<host::UserControl*>(factory->CreateInstance(parent));
    // The factory is released right after it creates the instance; the instance itself is returned
    // to Designer.
    factory->Release();
    control->setAmbient(designAmbient_);
    // Designer names the instance only after creating it; the first placement takes
    // the class's first instance name still free on the form meanwhile.
    control->setObjectName(freeInstanceName(parent, control));
    control->InitProperties();
    return control;
}

QString ControlDesignerEntry::freeInstanceName(const QWidget* parent, const QWidget* created) const
{
    QStringList taken;
    if (parent) {
        const QWidget* form = parent->window();
        // The form's own name counts as taken, as well as its children's names.
        taken.append(form->objectName());
        for (const QWidget* widget : form->findChildren<QWidget*>())
            if (widget != created)
                taken.append(widget->objectName());
    }
    // The lowest free number wins: with ZorPanel1 and ZorPanel3 taken, the result is ZorPanel2.
    // The loop ends because the taken list is finite.
    for (int number = 1;; ++number) {
        const QString name = controlClass_.className + QString::number(number);
        if (!taken.contains(name))
            return name;
    }
}
