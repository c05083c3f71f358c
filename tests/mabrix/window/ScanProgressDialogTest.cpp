#include "browser/ScanProgressDialog.h"
#include "catalogue/UpdateCommand.h"
#include "dialogs/ScriptedDialogs.h"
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

    progress.waitingForLibrary(UpdateCommand::waitingText());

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

// Folders that could not be read are not left to the status line alone: a box
// closes the progress and names them.
TEST(ScanProgressDialog, FoldersNotReadAreNamedInABoxThatReplacesTheProgress)
{
    dlg::ScriptedDialogs dialogs;
    dialogs.install();
    dialogs.pressButton(dlg::Answer::Ok);
    wdg::StatusBar statusBar;
    ScanProgressDialog progress(nullptr, statusBar);
    progress.waitingForLibrary(UpdateCommand::waitingText());
    ASSERT_NE(progressBox(), nullptr);

    progress.foldersNotRead(UpdateCommand::completedText(2),
        { QStringLiteral("/mnt/disc/a"), QStringLiteral("/mnt/disc/b") });

    EXPECT_EQ(progressBox(), nullptr);
    ASSERT_EQ(dialogs.shown().size(), 1);
    const auto& box = dialogs.shown().front();
    EXPECT_EQ(box.icon, dlg::Icon::Exclamation);
    EXPECT_EQ(box.prompt,
        QStringLiteral("The CD Volume Updation Completed; 2 folders could not be read:\n\n"
                       "/mnt/disc/a\n/mnt/disc/b"));
}

} // namespace
