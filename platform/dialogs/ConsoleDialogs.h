// Dialogs for a run without a window: a message is written to standard error
// and answered as closing it would (OK, or No to a question); a box that asks
// for text or a file is cancelled.
#pragma once

#include "Dialogs.h"

namespace dlg {

class ConsoleDialogs : public Dialogs
{
public:
    Answer message(QWidget* owner, const MessageBox& box) override;
    QString input(QWidget* owner, const InputBox& box) override;
    QString saveFile(QWidget* owner, const SaveFileBox& box) override;
    QString openFile(QWidget* owner, const SaveFileBox& box) override;
};

} // namespace dlg
