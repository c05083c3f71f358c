// The stored settings of a typed text field: its 46 keys with their defaults, restored
// and saved in one fixed order, each applied to and read back from where it lives (the
// field, its text box, check box, date picker or surface).
#pragma once

#include "host/PropertyBag.h"

#include <QList>

class ZorText;

class ZorTextStore
{
public:
    static constexpr const char* DefaultText = "Zorvant TextBox";
    static constexpr int DefaultDataType = 1; // TextWithNumbers
    static constexpr int DefaultTextCase = 0; // Normal
    static constexpr const char* DefaultCurrencySymbol = "Rs.";

    // Restoring stops at the first value that cannot be converted; the ones before it
    // stay applied.
    static void restore(ZorText& field, host::PropertyBag& bag);
    static void save(const ZorText& field, host::PropertyBag& bag);

private:
    struct Setting;
    static const QList<Setting>& settings();
};
