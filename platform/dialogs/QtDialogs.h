// The boxes as real Qt dialogs: QMessageBox, QInputDialog and a save-mode
// QFileDialog that understands the classic filter text.
#pragma once

#include "Dialogs.h"

namespace dlg {

class QtDialogs : public Dialogs
{
public:
    Answer message(QWidget* owner, const MessageBox& box) override;
    QString input(QWidget* owner, const InputBox& box) override;
    QString saveFile(QWidget* owner, const SaveFileBox& box) override;
    QString openFile(QWidget* owner, const SaveFileBox& box) override;
};

} // namespace dlg
