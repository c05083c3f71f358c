/*
 * Formats a trapped error as the error number, CR LF and the description, and shows it in the
 * program's message box; the rec::Error overload only unpacks number and description.
 */
#include "TrappedError.h"

#include "dialogs/Dialogs.h"
#include "recordset/Error.h"

namespace TrappedError {

void show(QWidget* owner, const rec::Error& error)
{
    show(owner, error.number(), error.description());
}

void show(QWidget* owner, long number, const QString& description)
{
    const QString text = QStringLiteral("Error Number %1\r\n%2").arg(number).arg(description);
    dlg::Dialogs::current().message(owner, { text, dlg::Buttons::Ok, dlg::Icon::Exclamation, {} });
}

} // namespace TrappedError
