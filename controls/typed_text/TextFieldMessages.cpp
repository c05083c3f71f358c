/*
 * Holds one process-wide TextFieldMessages: install keeps a raw pointer it does not own, and
 * current returns that or, while none is installed, a static MessageBoxMessages made on first use.
 */
#include "TextFieldMessages.h"

#include <QGuiApplication>
#include <QMessageBox>

namespace {

class MessageBoxMessages : public TextFieldMessages
{
public:
    void show(QWidget* owner, const QString& prompt) override
    {
        QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), prompt,
            QMessageBox::Ok, owner);
        box.exec();
    }
};

TextFieldMessages* installed = nullptr;

} // namespace

TextFieldMessages& TextFieldMessages::current()
{
    static MessageBoxMessages messageBox;
    return installed ? *installed : messageBox;
}

void TextFieldMessages::install(TextFieldMessages* messages)
{
    installed = messages;
}
