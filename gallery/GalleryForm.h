// The gallery's form: places every control of the library as FormDesign says,
// through the library's class factories, gives each first-placement defaults
// or its stored settings, and reports every event the controls raise.
#pragma once

#include "FormDesign.h"
#include "FormSettings.h"

#include <QWidget>
#include <memory>

class ControlLibrary;
class EventRelay;

namespace host {
class AmbientProperties;
class UserControl;
} // namespace host

class GalleryForm : public QWidget
{
    Q_OBJECT
public:
    GalleryForm(ControlLibrary& library, QWidget* parent = nullptr);
    ~GalleryForm() override;

    // Places every control again: restored from stored settings where they hold
    // the control, placed new otherwise. Problems are reported, not thrown.
    void build(const FormSettings* stored = nullptr);
    FormSettings settings() const;

    void setDesignMode(bool design);
    bool designMode() const;

    // The placed control of that name, or nullptr (also for classes the library
    // cannot create).
    host::UserControl* control(const QString& name) const;

signals:
    void eventRaised(const QString& line);
    void problem(const QString& message);

private:
    struct PlacedControl
    {
        Placement placement;
        QWidget* widget;
        host::UserControl* control; // nullptr for a placeholder
    };

    void clear();
    void place(const Placement& placement, const StoredControl* stored);
    void applyFirstSettings(host::UserControl* control, const Placement& placement);
    void logEvent(QObject* control, const QString& event, const QStringList& arguments);

    ControlLibrary& library_;
    std::shared_ptr<host::AmbientProperties> ambient_;
    EventRelay* relay_ = nullptr;
    QList<PlacedControl> placed_;
};
