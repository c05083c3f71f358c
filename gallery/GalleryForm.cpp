/*
 * Builds the gallery form from FormDesign's placements, creating each control through
 * ControlLibrary and keeping one placed_ entry per placement, with a label standing in for any
 * class the library cannot create. All controls share one AmbientProperties object, whose UserMode
 * carries the design mode inverted. A fresh EventRelay is made on every clear and attached to each
 * control before its properties are set, and its reports become log lines emitted as eventRaised.
 * Problems are emitted as problem rather than thrown, and settings() reads geometry and property
 * bags back for saving.
 */
#include "GalleryForm.h"

#include "ControlLibrary.h"
#include "EventRelay.h"
#include "host/AmbientProperties.h"
#include "host/HostError.h"
#include "host/UserControl.h"

#include <QLabel>
#include <QTime>

namespace {

// Controls come from the library's own copy of the host classes, so they are
// recognised by class name rather than by a cast.
host::UserControl* asUserControl(QWidget* widget)
{
    return widget && widget->inherits("host::UserControl") ? static_cast<host::UserControl*>(widget)
                                                           : nullptr;
}

QString errorText(const std::exception& error)
{
    // A rec::Error contributes its number and description; any other exception contributes only
    // its what() text, read in the local 8-bit encoding.
    if (const auto* platformError = dynamic_cast<const rec::Error*>(&error))
        return QStringLiteral("Error Number %1\r\n%2")
            .arg(platformError->number())
            .arg(platformError->description());
    return QString::fromLocal8Bit(error.what());
}

} // namespace

GalleryForm::GalleryForm(ControlLibrary& library, QWidget* parent)
    : QWidget(parent)
    , library_(library)
    , ambient_(std::make_shared<host::AmbientProperties>())
{
    setObjectName(QStringLiteral("frmGallery"));
    setAutoFillBackground(true);
    // Room for every placement and the same margin on the right and at the bottom as
    // on the left.
    QRect used;
    for (const Placement& placement : FormDesign::placements())
        used |= placement.geometry;
    // With the current placements the union spans from (12, 12) to right 718 and bottom 1010, so
    // the minimum size is 718+1+12 by 1010+1+12, i.e. 731 by 1023; the left margin is reused for
    // both the right and the bottom.
    setMinimumSize(used.right() + 1 + used.left(), used.bottom() + 1 + used.left());
    ambient_->setBackColor(host::ColorValue::fromQColor(palette().color(QPalette::Window)));
}

GalleryForm::~GalleryForm() = default;

void GalleryForm::setDesignMode(bool design)
{
    ambient_->setUserMode(!design);
}

bool GalleryForm::designMode() const
{
    return !ambient_->UserMode();
}

void GalleryForm::clear()
{
    // Widgets are deleted while the old relay still exists, so its destroyed handler runs for
    // each; the relay is then replaced, and the new one numbers its connections from zero again.
    for (const PlacedControl& entry : placed_)
        delete entry.widget;
    placed_.clear();
    delete relay_;
    relay_
        = new EventRelay([this](QObject* control, const QString& event,
                             const QStringList& arguments) { logEvent(control, event, arguments); },
            this);
}

void GalleryForm::build(const FormSettings* stored)
{
    clear();
    for (const Placement& placement : FormDesign::placements())
        place(placement, stored ? stored->find(placement.name) : nullptr);
}

void GalleryForm::place(const Placement& placement, const StoredControl* stored)
{
    QWidget* widget = library_.create(placement.classId, this);
    host::UserControl* control = asUserControl(widget);
    // Both a null result and a widget that is not a UserControl end here; the label takes the
    // control's name and rectangle, so the layout keeps its shape and control() returns nullptr
    // for it.
    if (!control) {
        delete widget;
        auto* placeholder = new QLabel(QStringLiteral("%1 (%2)\nnot available in this library")
                                           .arg(placement.name, placement.className),
            this);
        placeholder->setObjectName(placement.name);
        placeholder->setFrameShape(QFrame::StyledPanel);
        placeholder->setWordWrap(true);
        placeholder->setAlignment(Qt::AlignCenter);
        placeholder->setGeometry(placement.geometry);
        placeholder->show();
        placed_.append({ placement, placeholder, nullptr });
        emit problem(placement.name + QLatin1String(": ") + library_.errorString());
        return;
    }

    control->setObjectName(placement.name);
    control->setAmbient(ambient_);
    // A stored rectangle wins over the designed one when the file holds this control.
    control->setGeometry(stored ? stored->geometry : placement.geometry);
    // Attached before properties are read or set, so events raised by that work are logged too.
    relay_->attach(control);
    placed_.append({ placement, control, control });
    try {
        if (stored) {
            // ReadProperties gets a copy, so whatever it does to the bag leaves the loaded
            // FormSettings untouched.
            host::PropertyBag bag = stored->properties;
            control->ReadProperties(bag);
        } else {
            // The control's own defaults come first, and the design's first settings are then put
            // over them one by one in list order.
            control->InitProperties();
            applyFirstSettings(control, placement);
        }
    } catch (const std::exception& error) {
        emit problem(placement.name + QLatin1String(": ") + errorText(error));
    }
    for (QWidget* contained : FormDesign::containedWidgets(placement.name))
        control->addContainedControl(contained);
    control->show();
}

void GalleryForm::applyFirstSettings(host::UserControl* control, const Placement& placement)
{
    for (const auto& setting : placement.firstSettings)
        control->putProperty(setting.first, setting.second);
}

FormSettings GalleryForm::settings() const
{
    FormSettings settings;
    for (const PlacedControl& entry : placed_) {
        // Placeholders are skipped, so a saved file has no entry for them and a later load places
        // them as new.
        if (!entry.control)
            continue;
        StoredControl stored { entry.placement.name, entry.placement.classId,
            entry.control->geometry(), {} };
        entry.control->WriteProperties(stored.properties);
        settings.controls.append(std::move(stored));
    }
    return settings;
}

host::UserControl* GalleryForm::control(const QString& name) const
{
    // First entry with that name; a placeholder yields nullptr through its null control.
    for (const PlacedControl& entry : placed_)
        if (entry.placement.name == name)
            return entry.control;
    return nullptr;
}

void GalleryForm::logEvent(QObject* control, const QString& event, const QStringList& arguments)
{
    // For example, a signal Click with no parameters on cmdRed gives "hh:mm:ss.zzz
    // cmdRed.Click()", and arguments appear as name=value pairs separated by ", ".
    emit eventRaised(QStringLiteral("%1  %2.%3(%4)")
                         .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")),
                             control->objectName(), event, arguments.join(QLatin1String(", "))));
}
