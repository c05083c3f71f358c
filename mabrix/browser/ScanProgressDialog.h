// Shows a running disc scan: the file being looked at in the status bar, a few
// times a second rather than per file, and after a short while a modal progress
// box whose Cancel stops the scan; the same box says when the walked disc waits
// for another program's lock on the library. Between updates the window
// repaints while the rest of the program's input waits. Folders the walk could
// not read are named in a box at the end.
#pragma once

#include "catalogue/ScanProgress.h"

#include <QElapsedTimer>
#include <QPointer>

class QProgressDialog;
class QWidget;
namespace wdg {
class StatusBar;
}

class ScanProgressDialog : public ScanProgress
{
public:
    static constexpr int UpdateIntervalMs = 80;
    static constexpr int ShowDialogAfterMs = 400;
    static constexpr int FilesPerClockReading = 16;

    ScanProgressDialog(QWidget* owner, wdg::StatusBar& statusBar);
    ~ScanProgressDialog() override;

    void fileVisited(const QString& fileName) override;
    bool cancelRequested() override;
    void waitingForLibrary(const QString& notice) override;
    void foldersNotRead(const QString& summary, const QStringList& firstFolders) override;

    static QString statusText(const QString& fileName);

private:
    void showProgress(const QString& fileName);
    void showDialog();

    QWidget* owner_;
    wdg::StatusBar& statusBar_;
    QPointer<QProgressDialog> dialog_;
    QElapsedTimer sinceStart_;
    qint64 lastUpdateMs_ = 0;
    long filesVisited_ = 0;
    bool cancelled_ = false;
};
