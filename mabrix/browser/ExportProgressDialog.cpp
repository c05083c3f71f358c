/*
 * Tracks an export's progress and shows a progress box only for long exports. The timer starts at
 * construction, so the object is made when the export begins. rowsWritten is called as rows are
 * written. It creates the box on the first call at or after ShowDialogAfterMs, then updates the
 * box's text and value and reports whether the user cancelled.
 */
#include "ExportProgressDialog.h"

#include <QProgressDialog>

ExportProgressDialog::ExportProgressDialog(QWidget* owner)
    : owner_(owner)
{
    sinceStart_.start();
}

ExportProgressDialog::~ExportProgressDialog()
{
    // The QPointer turns null if the box was already destroyed with its owner, and then this
    // delete does nothing.
    delete dialog_;
}

bool ExportProgressDialog::rowsWritten(long written, long rows)
{
    // With 5000 rows, calls in the first second return true and show nothing; the first later call
    // opens the box with a range of 0 to 5000.
    if (!dialog_ && sinceStart_.elapsed() >= ShowDialogAfterMs)
        showDialog(rows);
    if (!dialog_)
        return true;
    dialog_->setLabelText(QStringLiteral("%1 of %2 rows written").arg(written).arg(rows));
    dialog_->setValue(int(written)); // lets the box take its Cancel click
    return !dialog_->wasCanceled();
}

void ExportProgressDialog::showDialog(long rows)
{
    dialog_ = new QProgressDialog(owner_);
    dialog_->setObjectName(QStringLiteral("dlgExportProgress"));
    dialog_->setWindowTitle(QStringLiteral("Export"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // The range comes from the rows of the call that opens the box.
    dialog_->setRange(0, int(rows));
    // The box shows at once and stays at its last value, without closing or resetting, until this
    // object deletes it.
    dialog_->setMinimumDuration(0);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->show();
}

QProgressDialog* ExportProgressDialog::dialog() const
{
    return dialog_;
}
