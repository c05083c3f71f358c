#include "BrowserRig.h"

namespace {

using browsertest::BrowserRig;
using Kind = dlg::ScriptedDialogs::Kind;

const QString Name = QStringLiteral("software name");
const QString PathColumn = QStringLiteral("Path");

class FilterSortTest : public ::testing::Test
{
protected:
    void SetUp() override { rig.open(); }

    void filter(const QString& column, const QString& value)
    {
        rig.clickCell(0, column);
        rig.dialogs.typeText(value);
        rig.commands.Filter();
        EXPECT_EQ(rig.dialogs.pendingReplies(), 0);
    }

    void sort(const QString& column)
    {
        rig.clickCell(0, column);
        rig.commands.Sort();
    }

    BrowserRig rig;
};

TEST_F(FilterSortTest, FilterOffersTheColumnNameAsDefault)
{
    rig.clickCell(2, Name);
    const auto& shown = rig.dialogs.shown();
    rig.dialogs.typeText(Name); // accepted unchanged
    rig.commands.Filter();

    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].kind, Kind::Input);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("please enter Value to Filter on"));
    EXPECT_EQ(shown[0].caption, QStringLiteral("Mabrix"));
    EXPECT_EQ(shown[0].defaultText, Name);
    EXPECT_EQ(rig.rows().RecordCount(), 0);
    EXPECT_EQ(rig.grid.Rows(), 1);
}

TEST_F(FilterSortTest, FilterKeepsTheRowsEqualToTheValue)
{
    const struct
    {
        const char* column;
        const char* value;
        QStringList names;
    } cases[] = {
        { "Path", "/cd/p", { "50%off", "50xoff" } },
        { "software name", "setup", { "Setup" } }, // equality, not containment
        { "software name", "it's", { "it's" } },
        { "software name", "a*b", { "a*b" } },
        { "software name", "50%off", { "50%off" } },
        { "software name", "[x]", { "[x]" } },
    };
    for (const auto& c : cases) {
        rig.dialogs.clear();
        filter(QLatin1String(c.column), QLatin1String(c.value));
        EXPECT_EQ(rig.visibleNames(), c.names) << c.value;
        EXPECT_EQ(rig.grid.Rows(), c.names.size() + 1) << c.value;
    }
}

TEST_F(FilterSortTest, EmptyOrCancelledFilterChangesNothing)
{
    filter(PathColumn, QStringLiteral("/cd/t"));
    ASSERT_EQ(rig.rows().RecordCount(), 2);

    for (bool cancel : { true, false }) {
        rig.clickCell(0, Name);
        cancel ? rig.dialogs.cancelInput() : rig.dialogs.typeText(QString());
        rig.commands.Filter();
        EXPECT_EQ(rig.rows().RecordCount(), 2);
    }
}

TEST_F(FilterSortTest, NewFilterReplacesThePreviousOne)
{
    filter(PathColumn, QStringLiteral("/cd/t"));
    filter(Name, QStringLiteral("Paint"));
    EXPECT_EQ(rig.visibleNames(), QStringList { QStringLiteral("Paint") });
}

TEST_F(FilterSortTest, SortOrdersByTheCurrentColumnAndReloadsTitles)
{
    const int loadsBefore = rig.titleListLoads;
    sort(Name);

    QStringList expected = rig.visibleNames();
    std::stable_sort(expected.begin(), expected.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(rig.visibleNames(), expected);
    EXPECT_EQ(rig.visibleNames().first(), QStringLiteral("50%off"));
    EXPECT_EQ(rig.titleListLoads, loadsBefore + 1);
    // Titles still show in column 1 after the rows were re-read.
    EXPECT_EQ(rig.grid.TextMatrix(1, 1), QStringLiteral("Disc Two"));
}

TEST_F(FilterSortTest, ClearFilterKeepsTheSortOrder)
{
    sort(PathColumn);
    const QStringList sorted = rig.visibleNames();
    filter(Name, QStringLiteral("Paint"));
    ASSERT_EQ(rig.rows().RecordCount(), 1);

    rig.commands.ClearFilter();

    EXPECT_EQ(rig.visibleNames(), sorted);
    EXPECT_EQ(rig.visibleNames().last(), QStringLiteral("Notepad")); // /cd/tools
    EXPECT_EQ(rig.rows().RecordCount(), long(browsertest::sampleRows.size()));
}

// The user's place in the grid survives the rows being rebuilt, so that the next
// command from the menu bar acts on the same column again.
TEST_F(FilterSortTest, CurrentColumnStaysAfterEachCommand)
{
    const struct
    {
        const char* command;
        void (LibraryCommands::*run)();
        const char* typed; // empty: no input box
    } cases[] = {
        { "Sort", &LibraryCommands::Sort, "" },
        { "Filter", &LibraryCommands::Filter, "/cd/p" },
        { "ClearFilter", &LibraryCommands::ClearFilter, "" },
    };
    rig.clickCell(1, PathColumn);
    for (const auto& c : cases) {
        if (*c.typed)
            rig.dialogs.typeText(QLatin1String(c.typed));
        (rig.commands.*c.run)();
        EXPECT_EQ(rig.grid.Col(), rig.column(PathColumn)) << c.command;
    }
}

// With no rows left there is no current cell; the commands still act on the
// column the user was in, not on the first one.
TEST_F(FilterSortTest, AFilterThatLeavesNoRowsKeepsTheColumn)
{
    filter(PathColumn, QStringLiteral("nowhere"));
    ASSERT_EQ(rig.rows().RecordCount(), 0);
    rig.dialogs.cancelInput();
    rig.commands.Filter();
    EXPECT_EQ(rig.dialogs.shown().last().defaultText, PathColumn);
    EXPECT_EQ(rig.grid.Col(), rig.column(PathColumn));
}

// The grid keeps its title list when the rows are rebuilt, so only Sort reloads it.
TEST_F(FilterSortTest, TitlesStayThroughFilterAndClearFilter)
{
    const int loadsBefore = rig.titleListLoads;
    filter(PathColumn, QStringLiteral("/cd/a"));
    EXPECT_EQ(rig.grid.TextMatrix(1, 1), QStringLiteral("Disc One"));
    rig.commands.ClearFilter();
    EXPECT_EQ(rig.grid.TextMatrix(5, 1), QStringLiteral("Disc Two"));
    EXPECT_EQ(rig.titleListLoads, loadsBefore);
}

// What an Update does to the library control once the disc is recorded.
TEST_F(FilterSortTest, RefreshDropsFilterAndSort)
{
    sort(PathColumn);
    filter(Name, QStringLiteral("Paint"));

    rig.data.Refresh();

    EXPECT_TRUE(rig.rows().Filter().isEmpty());
    EXPECT_TRUE(rig.rows().Sort().isEmpty());
    EXPECT_EQ(rig.visibleNames().first(), QStringLiteral("Setup"));
    EXPECT_EQ(rig.rows().RecordCount(), long(browsertest::sampleRows.size()));
}

// A column whose name holds a closing bracket still works in every expression.
TEST(LibraryCommandsColumnNames, BracketInColumnNameIsEscaped)
{
    BrowserRig rig;
    const QString odd = QStringLiteral("odd]name");
    rig.open({ QStringLiteral("ALTER TABLE Softwares ADD COLUMN \"odd]name\" TEXT"),
        QStringLiteral("UPDATE Softwares SET \"odd]name\" = 'v' || (20 - SoftwareID)") });
    // Each step keeps one OK in reserve, so that an error box is reported here.
    auto firstMessage = [&] {
        for (const auto& box : rig.dialogs.shown())
            if (box.kind == dlg::ScriptedDialogs::Kind::Message)
                return box.prompt;
        return QString();
    };

    rig.clickCell(0, odd);
    rig.dialogs.typeText(QStringLiteral("v18"));
    rig.dialogs.pressButton(dlg::Answer::Ok);
    rig.commands.Find();
    EXPECT_EQ(firstMessage(), QString());
    EXPECT_EQ(rig.currentName(), QStringLiteral("Notepad"));

    rig.dialogs.clear();
    rig.dialogs.pressButton(dlg::Answer::Ok);
    rig.clickCell(0, odd);
    rig.commands.Sort();
    EXPECT_EQ(firstMessage(), QString());
    // Compared as text: v10 first, v9 last.
    EXPECT_EQ(rig.visibleNames().first(), QStringLiteral("my_app"));
    EXPECT_EQ(rig.visibleNames().last(), QStringLiteral("myXapp"));

    rig.dialogs.clear();
    rig.dialogs.typeText(QStringLiteral("v15"));
    rig.dialogs.pressButton(dlg::Answer::Ok);
    rig.clickCell(0, odd);
    rig.commands.Filter();
    EXPECT_EQ(firstMessage(), QString());
    EXPECT_EQ(rig.visibleNames(), QStringList { QStringLiteral("it's") });
}

} // namespace
