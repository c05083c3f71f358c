#include "TextFieldKeys.h"

#include <QKeyEvent>

namespace {

constexpr int shiftMask = 1;
constexpr int ctrlMask = 2;
constexpr int altMask = 4;

struct KeyPair
{
    int qtKey;
    int code;
};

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
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || (key >= Qt::Key_A && key <= Qt::Key_Z))
        return key; // the virtual key codes of digits and letters are their ASCII codes
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return 112 + (key - Qt::Key_F1);
    for (const KeyPair& pair : virtualKeys) {
        if (pair.qtKey == key)
            return pair.code;
    }
    return 0;
}

int TextFieldKeys::shiftState(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    int state = 0;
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
    for (const KeyPair& pair : characterKeys) {
        if (pair.qtKey == key)
            return pair.code;
    }
    if ((event.modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        return 1 + (key - Qt::Key_A);
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    const QString text = event.text();
    if (text.isEmpty() || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Delete)
        return 0;
    return text.at(0).unicode();
}
