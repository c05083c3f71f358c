/*
 * Runs dlg::QtDialogs' message, input and save-file dialogs for real. Each dialog call blocks in
 * its own event loop, so a test first calls whenModal. A polling timer then finds the modal dialog
 * once that loop runs, checks its title, text, icon, buttons or filters, and answers it. The
 * fixture sets the application title to "Mabrix", which an empty caption falls back to, and clears
 * it afterwards. QtSaveDialogTest adds a temporary folder to type file names into.
 */
#include "dialogs/QtDialogs.h"
#include "QtPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using dlg::Answer;
using dlg::Buttons;
using dlg::Icon;

namespace {

// Acts on the next modal dialog of type T once its own event loop runs. Should
// none appear, the test fails and whatever is modal is closed, so the test
// never waits for a user.
template <typename T> void whenModal(std::function<void(T*)> action)
{
    // Started before the dialog exists, its ticks are handled only inside the dialog call's event
    // loop. It has no parent, so it deletes itself once stopped.
    auto* poll = new QTimer;
    // Shared so every copy of the lambda measures from the same start.
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, [poll, waited, action] {
        QWidget* modal = QApplication::activeModalWidget();
        // Acts only once the dialog is shown; otherwise polling continues until the 10-second
        // limit.
        if (auto* dialog = qobject_cast<T*>(modal); dialog && dialog->isVisible()) {
            poll->stop();
            poll->deleteLater();
            action(dialog);
        } else if (waited->elapsed() > 10000) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "expected dialog did not appear";
            if (modal)
                modal->close();
        }
    });
    // Polls every 10 ms.
    poll->start(10);
}

class QtDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override { dlg::Dialogs::setApplicationTitle("Mabrix"); }
    void TearDown() override { dlg::Dialogs::setApplicationTitle({}); }

    dlg::QtDialogs dialogs;
};

TEST_F(QtDialogsTest, MessageBoxShowsIconButtonsAndCaption)
{
    const struct
    {
        Buttons buttons;
        Icon icon;
        const char* caption;
        QMessageBox::StandardButton press;
        QMessageBox::Icon qtIcon;
        QMessageBox::StandardButtons qtButtons;
        const char* shownCaption;
        Answer answer;
    } cases[] = {
        { Buttons::Ok, Icon::Critical, "", QMessageBox::Ok, QMessageBox::Critical, QMessageBox::Ok,
            "Mabrix", Answer::Ok },
        { Buttons::Ok, Icon::None, "", QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::Ok,
            "Mabrix", Answer::Ok },
        { Buttons::Ok, Icon::Exclamation, "Catalogue", QMessageBox::Ok, QMessageBox::Warning,
            QMessageBox::Ok, "Catalogue", Answer::Ok },
        { Buttons::YesNo, Icon::Question, "", QMessageBox::Yes, QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No, "Mabrix", Answer::Yes },
        { Buttons::YesNo, Icon::Information, "", QMessageBox::No, QMessageBox::Information,
            QMessageBox::Yes | QMessageBox::No, "Mabrix", Answer::No },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shownCaption);
        whenModal<QMessageBox>([&c](QMessageBox* box) {
            EXPECT_EQ(box->text(), "Database file doesn't exist!");
            EXPECT_EQ(box->windowTitle(), c.shownCaption);
            EXPECT_EQ(box->icon(), c.qtIcon);
            EXPECT_EQ(box->standardButtons(), c.qtButtons);
            box->button(c.press)->click();
        });
        EXPECT_EQ(dialogs.message(
                      nullptr, { "Database file doesn't exist!", c.buttons, c.icon, c.caption }),
            c.answer);
    }
}

TEST_F(QtDialogsTest, EscapeOnAYesNoBoxAnswersNo)
{
    whenModal<QMessageBox>([](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); });

    // Escape closes a Yes/No box as No.
    EXPECT_EQ(dialogs.message(nullptr, { "Replace?", Buttons::YesNo, Icon::None, {} }), Answer::No);
}

TEST_F(QtDialogsTest, InputBoxReturnsTypedTextAndEmptyWhenCancelled)
{
    whenModal<QInputDialog>([](QInputDialog* box) {
        EXPECT_EQ(box->labelText(), "please enter Value to Filter on");
        EXPECT_EQ(box->windowTitle(), "Mabrix");
        EXPECT_EQ(box->textValue(), "Path");
        box->setTextValue("C:\\GAMES");
        box->accept();
    });
    // The third field is the text the box starts with; rejecting returns an empty string even
    // though text was typed.
    EXPECT_EQ(
        dialogs.input(nullptr, { "please enter Value to Filter on", {}, "Path" }), "C:\\GAMES");

    whenModal<QInputDialog>([](QInputDialog* box) {
        EXPECT_EQ(box->windowTitle(), "Title");
        box->setTextValue("typed, then cancelled");
        box->reject();
    });
    EXPECT_EQ(dialogs.input(nullptr, { "please enter Value to Find", "Title", {} }), QString());
}

class QtSaveDialogTest : public QtDialogsTest
{
protected:
    void SetUp() override
    {
        QtDialogsTest::SetUp();
        ASSERT_TRUE(folder.isValid());
    }

    // Types a name in the dialog and presses Save.
    static void typeName(QFileDialog* dialog, const QString& name)
    {
        // Needs Qt's widget-based dialog; without this child the helper stops at the ASSERT.
        auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        // Calls accept at once, so the typed name is checked as pressing Save would check it.
        QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    }

    QTemporaryDir folder;
};

TEST_F(QtSaveDialogTest, NameWithoutExtensionGetsThePatternsOne)
{
    const QString typed = folder.filePath("library");
    whenModal<QFileDialog>([&typed](QFileDialog* dialog) {
        EXPECT_EQ(dialog->nameFilters(), QStringList { "Comma Separated Value (*.csv)" });
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        typeName(dialog, typed);
    });

    // A name without extension gets the chosen pattern's "csv".
    EXPECT_EQ(
        dialogs.saveFile(nullptr, { "Comma Separated Value (*.csv)|*.csv", {} }), typed + ".csv");
}

TEST_F(QtSaveDialogTest, ExtensionFollowsTheChosenFileType)
{
    const QString typed = folder.filePath("library");
    whenModal<QFileDialog>([&typed](QFileDialog* dialog) {
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        // Down selects the second type, so ".txt" is added instead of ".csv".
        QTest::keyClick(types, Qt::Key_Down);
        EXPECT_EQ(types->currentIndex(), 1);
        typeName(dialog, typed);
    });

    EXPECT_EQ(dialogs.saveFile(nullptr,
                  { "CSV (*.csv)|*.csv|Text Files with formatting "
                    "(*.txt)|*.txt",
                      {} }),
        typed + ".txt");
}

TEST_F(QtSaveDialogTest, ReplacingAnExistingFileIsAskedFirst)
{
    const QString existing = folder.filePath("library.csv");
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // Declined: the dialog stays, and is then cancelled.
    whenModal<QFileDialog>([this](QFileDialog* dialog) {
        // The question appears while accept runs. The third whenModal is set up before clicking
        // No, so it is polling when the file dialog's loop resumes and can cancel it; saveFile
        // then returns empty.
        whenModal<QMessageBox>([](QMessageBox* question) {
            EXPECT_TRUE(question->text().contains("library.csv"));
            whenModal<QFileDialog>([](QFileDialog* stillOpen) { stillOpen->reject(); });
            question->button(QMessageBox::No)->click();
        });
        typeName(dialog, folder.filePath("library"));
    });
    EXPECT_EQ(dialogs.saveFile(nullptr, { "CSV (*.csv)|*.csv", {} }), QString());

    // Accepted: the existing file's name comes back.
    whenModal<QFileDialog>([this](QFileDialog* dialog) {
        whenModal<QMessageBox>(
            [](QMessageBox* question) { question->button(QMessageBox::Yes)->click(); });
        typeName(dialog, folder.filePath("library"));
    });
    // After Yes, ".csv" is added to the typed name and the existing file's path comes back.
    EXPECT_EQ(dialogs.saveFile(nullptr, { "CSV (*.csv)|*.csv", {} }), existing);
}

} // namespace
