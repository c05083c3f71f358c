/*
 * Tests a scripted dialog provider. Replies queued with pressButton, typeText, chooseFile and
 * cancelInput are handed out in order to the message, input and save-file boxes requested through
 * dlg::Dialogs::current(). Each box that is asked for is recorded with its kind, prompt, caption,
 * buttons, icon, filter and default text. A box that does not fit the next queued reply throws
 * UnexpectedBox and is still recorded. install makes the object the current provider, and the
 * earlier provider is current again once the object goes out of scope.
 */
#include "dialogs/ScriptedDialogs.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using dlg::Answer;
using dlg::Buttons;
using dlg::Icon;
using dlg::ScriptedDialogs;

namespace {

class ScriptedDialogsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The title is set first because a box given no caption is recorded with the application
        // title, as boxes 0 and 3 below show.
        dlg::Dialogs::setApplicationTitle("Mabrix");
        dialogs.install();
    }
    // The title is static, so it is reset here to keep it from reaching later tests.
    void TearDown() override { dlg::Dialogs::setApplicationTitle({}); }

    ScriptedDialogs dialogs;
};

TEST_F(ScriptedDialogsTest, AnswersInOrderAndRecordsWhatWasShown)
{
    // Four replies are queued, and each box below takes the next one, so the order of the boxes
    // must match the order of these calls.
    dialogs.pressButton(Answer::No);
    dialogs.typeText("Disc 1");
    dialogs.chooseFile("/tmp/library.csv");
    dialogs.cancelInput();

    auto& shown = dlg::Dialogs::current();
    EXPECT_EQ(
        shown.message(nullptr, { "Replace it?", Buttons::YesNo, Icon::Question, {} }), Answer::No);
    EXPECT_EQ(shown.input(nullptr, { "please enter Value to Find", "Title", "" }), "Disc 1");
    EXPECT_EQ(shown.saveFile(nullptr, { "CSV (*.csv)|*.csv", {} }), "/tmp/library.csv");
    // cancelInput answers with a null QString, and the empty caption falls back to the application
    // title.
    EXPECT_EQ(shown.input(nullptr, { "please enter Value to Filter on", {}, "Path" }), QString());
    EXPECT_EQ(dialogs.pendingReplies(), 0);

    const auto& boxes = dialogs.shown();
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0].kind, ScriptedDialogs::Kind::Message);
    EXPECT_EQ(boxes[0].prompt, "Replace it?");
    EXPECT_EQ(boxes[0].buttons, Buttons::YesNo);
    EXPECT_EQ(boxes[0].icon, Icon::Question);
    EXPECT_EQ(boxes[0].caption, "Mabrix");
    EXPECT_EQ(boxes[1].caption, "Title");
    EXPECT_EQ(boxes[2].kind, ScriptedDialogs::Kind::SaveFile);
    EXPECT_EQ(boxes[2].filter, "CSV (*.csv)|*.csv");
    EXPECT_EQ(boxes[3].caption, "Mabrix");
    EXPECT_EQ(boxes[3].defaultText, "Path");
}

TEST_F(ScriptedDialogsTest, BoxTheScriptDidNotForeseeFailsAtOnce)
{
    // No reply is queued at all, so the very first box throws.
    EXPECT_THROW(dialogs.message(nullptr, { "DSN Failed", Buttons::Ok, Icon::None, {} }),
        ScriptedDialogs::UnexpectedBox);
    // Still recorded, so the failing test can show what appeared.
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].prompt, "DSN Failed");

    // Each pairing from here on queues a reply and then shows a box that does not fit it, so every
    // one of these boxes throws.
    dialogs.typeText("text for an input box");
    EXPECT_THROW(dialogs.message(nullptr, { "Saved", Buttons::Ok, Icon::None, {} }),
        ScriptedDialogs::UnexpectedBox);

    dialogs.pressButton(Answer::Yes);
    EXPECT_THROW(dialogs.message(nullptr, { "Done", Buttons::Ok, Icon::None, {} }),
        ScriptedDialogs::UnexpectedBox);
    dialogs.pressButton(Answer::Ok);
    EXPECT_THROW(dialogs.message(nullptr, { "Sure?", Buttons::YesNo, Icon::None, {} }),
        ScriptedDialogs::UnexpectedBox);
}

TEST(ScriptedDialogsInstallTest, GoesAwayWithTheScript)
{
    // Remembers the provider that was current before install, so the test can check it comes back
    // after the scripted object leaves scope.
    dlg::Dialogs* before = &dlg::Dialogs::current();
    {
        ScriptedDialogs dialogs;
        dialogs.install();
        EXPECT_EQ(&dlg::Dialogs::current(), &dialogs);
    }
    EXPECT_EQ(&dlg::Dialogs::current(), before);
}

} // namespace
