#include "BrowserRig.h"

namespace {

using browsertest::BrowserRig;
using Kind = dlg::ScriptedDialogs::Kind;

const QString Name = QStringLiteral("software name");
const QString PathColumn = QStringLiteral("Path");

class FindTest : public ::testing::Test
{
protected:
    void SetUp() override { rig.open(); }

    // Runs Find with a typed value; a message reply is scripted only when the
    // search is expected to fail.
    void find(const QString& value, bool expectFailure = false)
    {
        rig.dialogs.typeText(value);
        if (expectFailure)
            rig.dialogs.pressButton(dlg::Answer::Ok);
        rig.commands.Find();
        EXPECT_EQ(rig.dialogs.pendingReplies(), 0);
    }

    void findNext(bool expectFailure = false)
    {
        if (expectFailure)
            rig.dialogs.pressButton(dlg::Answer::Ok);
        rig.commands.FindNext();
        EXPECT_EQ(rig.dialogs.pendingReplies(), 0);
    }

    QStringList messages() const
    {
        QStringList prompts;
        for (const auto& box : rig.dialogs.shown())
            if (box.kind == Kind::Message)
                prompts << box.prompt;
        return prompts;
    }

    BrowserRig rig;
};

TEST_F(FindTest, AsksForTheValueInTheColumnsName)
{
    rig.clickCell(0, Name);
    find(QStringLiteral("pad"));

    ASSERT_EQ(rig.dialogs.shown().size(), 1);
    const auto& box = rig.dialogs.shown().first();
    EXPECT_EQ(box.kind, Kind::Input);
    EXPECT_EQ(box.prompt, QStringLiteral("please enter Value to Find"));
    EXPECT_EQ(box.caption, Name);
    EXPECT_EQ(box.defaultText, QString());
    EXPECT_EQ(rig.currentName(), QStringLiteral("Notepad"));
    EXPECT_EQ(rig.commands.strFindValue(), QStringLiteral("pad"));
}

TEST_F(FindTest, StartsWithTheRowAfterTheCurrentOne)
{
    // The current row itself contains "setup"; the next match lies further down
    // and differs in letter case.
    rig.clickCell(0, Name);
    find(QStringLiteral("setup"));
    EXPECT_EQ(rig.currentName(), QStringLiteral("SETUPX"));
    // The grid's current row follows the recordset.
    EXPECT_EQ(rig.grid.Row(), 3);
    EXPECT_EQ(rig.grid.Col(), rig.column(Name));
}

TEST_F(FindTest, MatchesAtStartMiddleAndEnd)
{
    const struct
    {
        const char* value;
        const char* found;
    } cases[] = { { "Note", "Notepad" }, { "tep", "Notepad" }, { "pad", "Notepad" },
        { "NOTEPAD", "Notepad" } };
    for (const auto& c : cases) {
        rig.clickCell(0, Name);
        find(QLatin1String(c.value));
        EXPECT_EQ(rig.currentName(), QLatin1String(c.found)) << c.value;
    }
}

TEST_F(FindTest, FromTheMiddleMatchesAboveAreNotFound)
{
    rig.clickCell(3, Name); // Paint: "Setup" and "SETUPX" lie above
    find(QStringLiteral("setup"), true);

    EXPECT_EQ(messages(), QStringList { QStringLiteral("Sorry  Record does not exist") });
    const auto& box = rig.dialogs.shown().last();
    EXPECT_EQ(box.caption, QStringLiteral("Mabrix"));
    EXPECT_EQ(box.buttons, dlg::Buttons::Ok);
    EXPECT_EQ(box.icon, dlg::Icon::None);
    EXPECT_TRUE(rig.rows().EOF());
}

// Find and then Find Next visit exactly the matching rows below the starting row,
// in order, and stop at the last one without wrapping.
TEST_F(FindTest, FindNextWalksTheMatchesAndNeverWraps)
{
    const struct
    {
        const char* value;
        QStringList visited;
    } cases[] = {
        { "/cd/t", { "Notepad", "[x]", "x" } },
        { "/cd/",
            { "Notepad", "SETUPX", "Paint", "it's", "50%off", "50xoff", "a*b", "axxb", "my_app",
                "myXapp", "[x]", "x" } },
        { "/cd/s", { "Paint", "my_app", "myXapp" } },
    };
    for (const auto& c : cases) {
        rig.dialogs.clear();
        rig.clickCell(0, PathColumn); // Setup, /cd/a: never found, it is the starting row
        find(QLatin1String(c.value));
        QStringList visited { rig.currentName() };
        while (visited.size() < c.visited.size()) {
            findNext();
            visited << rig.currentName();
        }
        EXPECT_EQ(visited, c.visited) << c.value;

        findNext(true);
        EXPECT_EQ(messages(), QStringList { QStringLiteral(" Find is complete") }) << c.value;
        EXPECT_TRUE(rig.rows().EOF()) << c.value;
    }
}

// Once a search has run past the last row, both commands find nothing and say so,
// instead of failing on the missing current row.
TEST_F(FindTest, AfterAnUnsuccessfulSearchNothingIsFound)
{
    rig.clickCell(10, Name);
    find(QStringLiteral("setup"), true);
    ASSERT_TRUE(rig.rows().EOF());

    find(QStringLiteral("x"), true);
    findNext(true);

    EXPECT_EQ(messages(),
        (QStringList { QStringLiteral("Sorry  Record does not exist"),
            QStringLiteral("Sorry  Record does not exist"), QStringLiteral(" Find is complete") }));
    EXPECT_TRUE(rig.rows().EOF());
}

// Before the first row, the row after the current one is the first row itself.
TEST_F(FindTest, BeforeTheFirstRowTheSearchStartsAtTheFirstRow)
{
    rig.clickCell(0, Name);
    rig.rows().MovePrevious();
    ASSERT_TRUE(rig.rows().BOF());

    find(QStringLiteral("setup"));

    EXPECT_EQ(rig.currentName(), QStringLiteral("Setup"));
}

TEST_F(FindTest, FindNextUsesTheColumnCurrentNow)
{
    rig.clickCell(0, Name);
    find(QStringLiteral("setup"));
    ASSERT_EQ(rig.currentName(), QStringLiteral("SETUPX"));

    rig.moveToColumn(PathColumn);
    findNext();

    EXPECT_EQ(rig.currentName(), QStringLiteral("Paint")); // path /cd/setup
}

TEST_F(FindTest, EmptyValueAsksAgainUntilNo)
{
    rig.clickCell(1, Name);
    rig.dialogs.cancelInput();
    rig.dialogs.pressButton(dlg::Answer::Yes);
    rig.dialogs.typeText(QString());
    rig.dialogs.pressButton(dlg::Answer::No);

    rig.commands.Find();

    ASSERT_EQ(rig.dialogs.shown().size(), 4);
    EXPECT_EQ(rig.dialogs.pendingReplies(), 0);
    for (int i : { 0, 2 }) {
        EXPECT_EQ(rig.dialogs.shown()[i].kind, Kind::Input);
        EXPECT_EQ(rig.dialogs.shown()[i].caption, Name);
    }
    for (int i : { 1, 3 }) {
        const auto& box = rig.dialogs.shown()[i];
        EXPECT_EQ(box.kind, Kind::Message);
        EXPECT_EQ(box.prompt, QStringLiteral("Empty Values can not be searched. please try again"));
        EXPECT_EQ(box.buttons, dlg::Buttons::YesNo);
        EXPECT_EQ(box.icon, dlg::Icon::None);
        EXPECT_EQ(box.caption, QStringLiteral("Error"));
    }
    EXPECT_EQ(rig.currentName(), QStringLiteral("Notepad"));
}

TEST_F(FindTest, YesAfterAnEmptyValueFindsTheNextValue)
{
    rig.clickCell(0, Name);
    rig.dialogs.cancelInput();
    rig.dialogs.pressButton(dlg::Answer::Yes);
    rig.dialogs.typeText(QStringLiteral("paint"));

    rig.commands.Find();

    EXPECT_EQ(rig.currentName(), QStringLiteral("Paint"));
    EXPECT_EQ(rig.commands.strFindValue(), QStringLiteral("paint"));
}

TEST_F(FindTest, CancelledFindSilencesFindNext)
{
    rig.clickCell(0, Name);
    find(QStringLiteral("setup"));
    ASSERT_EQ(rig.commands.strFindValue(), QStringLiteral("setup"));

    rig.dialogs.cancelInput();
    rig.dialogs.pressButton(dlg::Answer::No);
    rig.commands.Find();
    EXPECT_TRUE(rig.commands.strFindValue().isEmpty());

    rig.dialogs.clear();
    rig.clickCell(0, Name);
    rig.commands.FindNext(); // no box scripted: any box would fail the test
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    EXPECT_EQ(rig.currentName(), QStringLiteral("Setup"));
}

TEST_F(FindTest, FindNextBeforeAnyFindDoesNothing)
{
    rig.clickCell(0, Name);
    rig.commands.FindNext();
    EXPECT_TRUE(rig.dialogs.shown().isEmpty());
    EXPECT_EQ(rig.currentName(), QStringLiteral("Setup"));
}

// The key and title columns hold numbers: a typed value is never contained in
// them, whatever the digits, and no error reaches the user.
TEST_F(FindTest, NumberColumnsFindNoRow)
{
    for (const char* column : { "SoftwareID", "cdtitleid" }) {
        rig.dialogs.clear();
        rig.clickCell(0, QLatin1String(column));
        find(QStringLiteral("1"), true);
        findNext(true);
        EXPECT_EQ(messages(),
            (QStringList { QStringLiteral("Sorry  Record does not exist"),
                QStringLiteral(" Find is complete") }))
            << column;
    }
}

// Typed quotes, wildcards and brackets are searched for as they are.
TEST_F(FindTest, PatternCharactersAreSearchedLiterally)
{
    const struct
    {
        const char* value;
        const char* found;
    } cases[] = {
        { "it's", "it's" },
        { "'", "it's" },
        { "50%", "50%off" },
        { "a*b", "a*b" },
        { "*", "a*b" },
        { "my_app", "my_app" },
        { "[x", "[x]" },
        { "[x]", "[x]" },
    };
    for (const auto& c : cases) {
        // OKs in reserve: a wrong search ends in a message instead of aborting.
        rig.dialogs.clear();
        rig.clickCell(0, Name);
        rig.dialogs.typeText(QLatin1String(c.value));
        rig.dialogs.pressButton(dlg::Answer::Ok);
        rig.dialogs.pressButton(dlg::Answer::Ok);
        rig.commands.Find();
        EXPECT_EQ(rig.currentName(), QLatin1String(c.found)) << c.value;
        EXPECT_TRUE(messages().isEmpty()) << c.value << ": " << qPrintable(messages().join('|'));

        // The look-alike next to the literal match is not found.
        rig.commands.FindNext();
        EXPECT_EQ(messages().last(), QStringLiteral(" Find is complete")) << c.value;
        EXPECT_TRUE(rig.rows().EOF()) << c.value;
    }
}

} // namespace
