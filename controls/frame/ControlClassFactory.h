// What DllGetClassObject hands to a host: the factory of one control class. The
// host creates instances with it and calls Release when it no longer needs it.
// Kept free of library internals so that a host can include it on its own.
#pragma once

class QWidget;

namespace zor {

class ControlClassFactory
{
public:
    // A new instance of the control as a child of parent, not yet initialised:
    // the host then calls InitProperties or ReadProperties on it.
    virtual QWidget* CreateInstance(QWidget* parent) = 0;
    virtual const char* ClassName() const = 0;
    virtual void Release() = 0;

protected:
    virtual ~ControlClassFactory() = default;
};

} // namespace zor
