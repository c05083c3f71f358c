// The factory DllGetClassObject hands out for one class of the class table.
// It deletes itself when the host releases it.
#pragma once

#include "ControlClass.h"
#include "ControlClassFactory.h"

#include <QByteArray>

namespace zor {

class ClassFactory final : public ControlClassFactory
{
public:
    explicit ClassFactory(const ControlClass& controlClass);

    QWidget* CreateInstance(QWidget* parent) override;
    const char* ClassName() const override { return className_.constData(); }
    void Release() override;

private:
    ~ClassFactory() override = default;

    CreateControl create_;
    QByteArray className_;
};

} // namespace zor
