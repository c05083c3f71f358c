/*
 * Drives ExportProgressDialog by calling rowsWritten the way an export would. A first call shows
 * nothing. Calls then repeat every 20 milliseconds for up to five seconds, until the modal dialog
 * appears carrying the last call's row count, maximum and label. Clicking its cancel button makes
 * the next rowsWritten return false, which tells the export to stop.
 */
#include "browser/ExportProgressDialog.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QProgressDialog>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(ExportProgressDialog, ShowsRowsAfterASecondAndItsCancelStopsTheExport)
{
    ExportProgressDialog progress(nullptr);

    // A quick export shows nothing.
    EXPECT_TRUE(progress.rowsWritten(16384, 100000));
    EXPECT_EQ(progress.dialog(), nullptr);

    QElapsedTimer clock;
    clock.start();
    long written = 16384;
    while (!progress.dialog() && clock.elapsed() < 5000) {
        written += 16384;
        EXPECT_TRUE(progress.rowsWritten(written, 1000000));
        QThread::msleep(20);
    }
    QProgressDialog* box = progress.dialog();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_TRUE(box->isModal());
    EXPECT_EQ(box->maximum(), 1000000);
    EXPECT_EQ(box->value(), int(written));
    EXPECT_EQ(box->labelText(), QStringLiteral("%1 of 1000000 rows written").arg(written));

    auto* cancel = box->findChild<QAbstractButton*>();
    ASSERT_NE(cancel, nullptr);
    cancel->click();
    EXPECT_FALSE(progress.rowsWritten(written + 16384, 1000000));
}

} // namespace
