// Gives Qt's accessibility one of the library's interface factories for as long as the
// library is loaded: declared as a static object in the source file of the widget it
// describes, it installs the factory when the library is loaded and withdraws it when
// the library is unloaded, so that Qt never calls into a library that is gone.
//
//     const zor::AccessibleFactoryRegistration accessible(gradientButtonFactory);
#pragma once

#include <QAccessible>

namespace zor {

class AccessibleFactoryRegistration
{
public:
    explicit AccessibleFactoryRegistration(QAccessible::InterfaceFactory factory)
        : factory_(factory)
    {
        QAccessible::installFactory(factory_);
    }
    ~AccessibleFactoryRegistration() { QAccessible::removeFactory(factory_); }
    AccessibleFactoryRegistration(const AccessibleFactoryRegistration&) = delete;
    AccessibleFactoryRegistration& operator=(const AccessibleFactoryRegistration&) = delete;

private:
    QAccessible::InterfaceFactory factory_;
};

} // namespace zor
