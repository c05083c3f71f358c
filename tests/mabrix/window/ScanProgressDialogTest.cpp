#include "browser/ScanProgressDialog.h"
#include "catalogue/UpdateCommand.h"
#include "widgets/StatusBar.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>
#include <gtest/gtest.h>

namespace {

QProgressDialog* progressBox()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("dlgScanProgress") && widget->isVisible())
            return qobject_cast<QProgressDialog*>(widget);
    }
    return nullptr;
}

TEST(ScanProgressDialog, ShowsTheFileNowAndThenAndItsCancelStopsTheScan)
{
    wdg::StatusBar statusBar;
    ScanProgressDialog progress(nullptr, statusBar);

    // A quick burst of files shows no box yet and leaves the status alone.
    progress.fileVisited(QStringLiteral("first.exe"));
    EXPECT_TRUE(statusBar.panelText(1).isEmpty());
    EXPECT_EQ(progressBox(), nullptr);

    QElapsedTimer clock;
    clock.start();
    int file = 0;
    while (!progressBox() && clock.elapsed() < 5000) {
        progress.fileVisited(QStringLiteral("file%1.txt").arg(++file));
        QThread::msleep(5);
    }
    QProgressDialog* box = progressBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isModal());
    EXPECT_TRUE(statusBar.panelText(1).startsWith(QStringLiteral("Updating file")))
        << qPrintable(statusBar.panelText(1));
    EXPECT_FALSE(progress.cancelRequested());

    auto* cancel = box->findChild<QAbstractButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_TRUE(progress.cancelRequested());
}

// Waiting for another program's lock can last: the box comes up at once, both it
// and the status bar say why nothing happens, and Cancel gives up the wait.
TEST(ScanProgressDialog, WaitingForTheLibrarySaysSoAtOnceAndCanBeCancelled)
{
    wdg::StatusBar statusBar;
    ScanProgressDialog progress(nullptr, statusBar);

    progress.waitingForLibrary();

    QProgressDialog* box = progressBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->labelText(), UpdateCommand::waitingText());
    EXPECT_EQ(statusBar.panelText(1), UpdateCommand::waitingText());
    EXPECT_FALSE(progress.cancelRequested());
    auto* cancel = box->findChild<QAbstractButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_TRUE(progress.cancelRequested());
}

} // namespace
