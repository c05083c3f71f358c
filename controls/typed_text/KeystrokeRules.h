// Decides what happens to one character typed into a typed text field: the length
// limit, the filter of its data type and its case conversion. Pure logic, no widgets.
#pragma once

#include "frame/ZorvantEnums.h"

#include <QString>

struct KeystrokeContext
{
    QString currentText; // the whole text before the keystroke is applied
    int selectionLength = 0;
    int maxLength = 0;
    // A ZorDataType value; values outside the enumeration pass unfiltered.
    int dataType = int(ZorDataType::TextWithNumbers);
    int textCase = int(ZorTextCase::Normal); // a ZorTextCase value
};

struct KeystrokeVerdict
{
    int keyAscii = 0; // 0: the keystroke is refused
    QString message; // shown before the keystroke is refused; empty for none
};

class KeystrokeRules
{
public:
    static constexpr int Backspace = 8;

    static KeystrokeVerdict apply(int keyAscii, const KeystrokeContext& context);

    static QString maximumLengthMessage(int maxLength);
    static QString onlyTextMessage();

private:
    static KeystrokeVerdict applyNumberRule(int keyAscii, const KeystrokeContext& context);
    static KeystrokeVerdict applyCurrencyRule(int keyAscii, const KeystrokeContext& context);
    static KeystrokeVerdict applySignRule(int keyAscii, const KeystrokeContext& context);
    static int applyCaseRule(int keyAscii, const KeystrokeContext& context);
};
