// Translates Qt key events into the classic codes a text field reports to its host:
// virtual key codes and a shift state for key down and up, and the character code of
// a key press (control letters give control codes, as Ctrl+V gives 22).
#pragma once

class QKeyEvent;

class TextFieldKeys
{
public:
    static int keyCode(const QKeyEvent& event);
    static int shiftState(const QKeyEvent& event);
    // 0 when the key produces no character.
    static int characterCode(const QKeyEvent& event);
};
