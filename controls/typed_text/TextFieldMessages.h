// Shows the messages of typed text fields (a modal box with an OK button, no icon and
// the application's title). Hosts and tests may install their own to show or record them.
#pragma once

#include <QString>

class QWidget;

class TextFieldMessages
{
public:
    virtual ~TextFieldMessages() = default;
    virtual void show(QWidget* owner, const QString& prompt) = 0;

    // The implementation in use: a Qt message box unless another one was installed.
    static TextFieldMessages& current();
    // Installs an implementation (not owned); nullptr restores the message box.
    static void install(TextFieldMessages* messages);
};
