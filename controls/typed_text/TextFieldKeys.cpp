/*
 * Converts a QKeyEvent into the host's key numbers with small lookup tables scanned in order.
 * keyCode looks at the numeric keypad first, then digits and letters, which keep their Qt value,
 * then function keys counted from 112, then the named virtual keys, and last the punctuation keys,
 * where both characters on a key share one code. shiftState packs the modifiers into bits, and
 * characterCode gives a fixed code for a few keys, a control code for Ctrl with a letter, and
 * otherwise the first UTF-16 unit of the event's text.
 */
#include "TextFieldKeys.h"

#include <QKeyEvent>
#include <cstddef>

namespace {

// The bits of the shift state, the same ones the date picker uses for its mouse events.
constexpr int shiftMask = 1;
constexpr int ctrlMask = 2;
constexpr int altMask = 4;

// One table row: a Qt key and the host code it maps to.
struct KeyPair
{
    int qtKey;
    int code;
};

// Backtab reports the same code as Tab, and Enter the same as Return.
constexpr KeyPair virtualKeys[] = {
    { Qt::Key_Backspace, 8 },
    { Qt::Key_Tab, 9 },
    { Qt::Key_Backtab, 9 },
    { Qt::Key_Return, 13 },
    { Qt::Key_Enter, 13 },
    { Qt::Key_Shift, 16 },
    { Qt::Key_Control, 17 },
    { Qt::Key_Alt, 18 },
    { Qt::Key_Pause, 19 },
    { Qt::Key_CapsLock, 20 },
    { Qt::Key_Escape, 27 },
    { Qt::Key_Space, 32 },
    { Qt::Key_PageUp, 33 },
    { Qt::Key_PageDown, 34 },
    { Qt::Key_End, 35 },
    { Qt::Key_Home, 36 },
    { Qt::Key_Left, 37 },
    { Qt::Key_Up, 38 },
    { Qt::Key_Right, 39 },
    { Qt::Key_Down, 40 },
    { Qt::Key_Insert, 45 },
    { Qt::Key_Delete, 46 },
};

// Punctuation keys of a US keyboard, by either of the characters the key types; the
// codes are the platform's key codes for those keys.
constexpr KeyPair punctuationKeys[] = {
    { Qt::Key_Semicolon, 186 },
    { Qt::Key_Colon, 186 },
    { Qt::Key_Equal, 187 },
    { Qt::Key_Plus, 187 },
    { Qt::Key_Comma, 188 },
    { Qt::Key_Less, 188 },
    { Qt::Key_Minus, 189 },
    { Qt::Key_Underscore, 189 },
    { Qt::Key_Period, 190 },
    { Qt::Key_Greater, 190 },
    { Qt::Key_Slash, 191 },
    { Qt::Key_Question, 191 },
    { Qt::Key_QuoteLeft, 192 },
    { Qt::Key_AsciiTilde, 192 },
    { Qt::Key_BracketLeft, 219 },
    { Qt::Key_BraceLeft, 219 },
    { Qt::Key_Backslash, 220 },
    { Qt::Key_Bar, 220 },
    { Qt::Key_BracketRight, 221 },
    { Qt::Key_BraceRight, 221 },
    { Qt::Key_Apostrophe, 222 },
    { Qt::Key_QuoteDbl, 222 },
    // The shifted digits are the digit keys.
    { Qt::Key_Exclam, '1' },
    { Qt::Key_At, '2' },
    { Qt::Key_NumberSign, '3' },
    { Qt::Key_Dollar, '4' },
    { Qt::Key_Percent, '5' },
    { Qt::Key_AsciiCircum, '6' },
    { Qt::Key_Ampersand, '7' },
    { Qt::Key_Asterisk, '8' },
    { Qt::Key_ParenLeft, '9' },
    { Qt::Key_ParenRight, '0' },
};

// The numeric keypad's keys other than its digits (96 ... 105) and Enter.
constexpr KeyPair keypadKeys[] = {
    { Qt::Key_Asterisk, 106 },
    { Qt::Key_Plus, 107 },
    { Qt::Key_Minus, 109 },
    { Qt::Key_Period, 110 },
    { Qt::Key_Comma, 110 },
    { Qt::Key_Slash, 111 },
};

// Linear search that returns the first matching row, or 0 when the key is absent; callers read 0
// as "no code", so no row may hold 0.
template <std::size_t N> int codeIn(const KeyPair (&pairs)[N], int key)
{
    for (const KeyPair& pair : pairs)
        if (pair.qtKey == key)
            return pair.code;
    return 0;
}

// Keys whose character code is fixed whatever text the platform attaches.
constexpr KeyPair characterKeys[] = {
    { Qt::Key_Backspace, 8 },
    { Qt::Key_Return, 13 },
    { Qt::Key_Enter, 13 },
    { Qt::Key_Escape, 27 },
};

} // namespace

int TextFieldKeys::keyCode(const QKeyEvent& event)
{
    const int key = event.key();
    // Qt gives a keypad digit the same key as the main-row digit; only KeypadModifier tells them
    // apart, so keypad 7 gives 96 + 7 = 103 here while the main 7 gives 55 below.
    if (event.modifiers() & Qt::KeypadModifier) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9)
            return 96 + (key - Qt::Key_0);
        // Keypad keys missing from this table, keypad Enter among them, fall through to the tables
        // below, so keypad Enter gives 13.
        if (const int code = codeIn(keypadKeys, key))
            return code;
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // the virtual key codes of digits and letters are their ASCII codes
    // Qt's F keys are consecutive, so F1 gives 112, F12 gives 112 + 11 = 123 and F24 gives 135.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    if (const int code = codeIn(virtualKeys, key))
        return code;
    // Any key in none of the tables ends here with 0.
    return codeIn(punctuationKeys, key);
}

int TextFieldKeys::shiftState(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    int state = 0;
    // Each modifier adds its own bit, so Shift+Ctrl gives 1 | 2 = 3.
    if (modifiers & Qt::ShiftModifier)
        state |= shiftMask;
    if (modifiers & Qt::ControlModifier)
        state |= ctrlMask;
    if (modifiers & Qt::AltModifier)
        state |= altMask;
    return state;
}

int TextFieldKeys::characterCode(const QKeyEvent& event)
{
    const int key = event.key();
    // The fixed keys win over everything below, so Ctrl+Backspace still gives 8 and Ctrl+Enter 13.
    for (const KeyPair& pair : characterKeys) {
        if (pair.qtKey == key)
            return pair.code;
    }
    // Ctrl with a letter gives its control code whatever text the platform attaches: Ctrl+A is 1
    // and Ctrl+V is 1 + 21 = 22; Shift does not change it.
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return 1 + (key - Qt::Key_A);
    // Any other key held with Ctrl or Alt gives no character.
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString text = event.text();
    // Keys without text, such as arrows and F keys, give 0, and so do Tab, Backtab and Delete even
    // when the platform attaches text to them.
    if (text.isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return 0;
    // Only the first UTF-16 unit is taken, so a character outside the Basic Multilingual Plane
    // yields its high surrogate.
    return text.at(0).unicode();
}
