// The events a typed text field raises to its host, declared in their published order
// (an event's dispatch identifier is its position, counted from 1). InitProperties,
// ReadProperties and WriteProperties share their names with the lifecycle calls that
// raise them first thing, so here the events take the place of those calls: ZorText
// overrides the calls and raises each event by calling this class's version.
#pragma once

#include "host/UserControl.h"
#include "zorvantcontrols_export.h"

class ZORVANTCONTROLS_EXPORT ZorTextEvents : public host::UserControl
{
    Q_OBJECT

public:
    using host::UserControl::UserControl;

signals:
    void Change();
    void Click();
    void CloseUp();
    void DropDown();
    void InitProperties();
    void KeyDown(short& KeyCode, short& Shift);
    void KeyPress(short& KeyAscii);
    void KeyUp(short& KeyCode, short& Shift);
    void MouseDown(short& Button, short& Shift, float& X, float& Y);
    void MouseMove(short& Button, short& Shift, float& X, float& Y);
    void MouseUp(short& Button, short& Shift, float& X, float& Y);
    void ReadProperties(host::PropertyBag& PropBag);
    void Validate(bool& Cancel);
    void WriteProperties(host::PropertyBag& PropBag);
};
