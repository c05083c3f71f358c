/*
 * Throttles scan progress. fileVisited reads the clock only on every FilesPerClockReading-th file
 * and updates at most once per UpdateIntervalMs. An update writes the status panel and, once
 * ShowDialogAfterMs has passed since construction, fills a modal QProgressDialog with no range
 * that showDialog creates on first use. A cancel is remembered in cancelled_ through the canceled
 * signal and is also read through wasCanceled. dialog_ is a QPointer, so after the dialog is
 * deleted in foldersNotRead it reads as null.
 */
#include "ScanProgressDialog.h"

#include "dialogs/Dialogs.h"
#include "widgets/StatusBar.h"

#include <QCoreApplication>
#include <QProgressDialog>

ScanProgressDialog::ScanProgressDialog(QWidget* owner, wdg::StatusBar& statusBar)
    : owner_(owner)
    , statusBar_(statusBar)
{
    // ShowDialogAfterMs and UpdateIntervalMs are measured from construction.
    sinceStart_.start();
}

ScanProgressDialog::~ScanProgressDialog()
{
    delete dialog_;
}

QString ScanProgressDialog::statusText(const QString& fileName)
{
    return QStringLiteral("Updating ") + fileName;
}

void ScanProgressDialog::fileVisited(const QString& fileName)
{
    // Names come from folders already listed, a few microseconds apart: the
    // clock is read for every few of them only.
    if (++filesVisited_ % FilesPerClockReading != 0)
        return;
    const qint64 now = sinceStart_.elapsed();
    // With the last update at 100 ms, a reading at 150 ms is skipped and one at 180 ms updates.
    if (now - lastUpdateMs_ < UpdateIntervalMs)
        return;
    lastUpdateMs_ = now;
    showProgress(fileName);
}

bool ScanProgressDialog::cancelRequested()
{
    // cancelled_ still answers after the dialog has been deleted.
    return cancelled_ || (dialog_ && dialog_->wasCanceled());
}

void ScanProgressDialog::waitingForLibrary(const QString& notice)
{
    statusBar_.setPanelText(1, notice);
    showDialog();
    // showDialog has just made sure dialog_ exists.
    dialog_->setLabelText(notice);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ScanProgressDialog::foldersNotRead(const QString& summary, const QStringList& firstFolders)
{
    // The progress box is removed before the summary box opens.
    delete dialog_;
    // For example, the prompt reads "summary:", then a blank line, then one unread folder per
    // line.
    const QString prompt = summary + QStringLiteral(":\n\n") + firstFolders.join(u'\n');
    dlg::Dialogs::current().message(
        owner_, { prompt, dlg::Buttons::Ok, dlg::Icon::Exclamation, QStringLiteral("Update") });
}

void ScanProgressDialog::showProgress(const QString& fileName)
{
    statusBar_.setPanelText(1, statusText(fileName));
    // Before 400 ms have passed, only the status panel changes.
    if (sinceStart_.elapsed() >= ShowDialogAfterMs)
        showDialog();
    if (dialog_) {
        dialog_->setLabelText(
            QStringLiteral("%1\n%2 files looked at").arg(statusText(fileName)).arg(filesVisited_));
    }
    // Until the modal box is up, only repaint: a click must not start anything.
    QCoreApplication::processEvents(
        dialog_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
}

void ScanProgressDialog::showDialog()
{
    if (dialog_)
        return;
    dialog_ = new QProgressDialog(owner_);
    dialog_->setObjectName(QStringLiteral("dlgScanProgress"));
    dialog_->setWindowTitle(QStringLiteral("Update"));
    dialog_->setWindowModality(Qt::ApplicationModal);
    // A range of 0 to 0 makes the bar a busy indicator with no percentage.
    dialog_->setRange(0, 0); // the size of the tree is not known in advance
    dialog_->setMinimumDuration(0);
    // Neither reaching the maximum nor cancelling closes or resets the box; it goes away only when
    // it is deleted.
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    // Pressing Cancel sets cancelled_, which cancelRequested reports to the scan.
    QObject::connect(dialog_, &QProgressDialog::canceled, [this] { cancelled_ = true; });
    dialog_->show();
}
