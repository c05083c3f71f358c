/*
 * Drives the main window through its own buttons and menu actions over a sample library reached
 * through an ODBC data source. Each test checks the dialog boxes shown, the grid's cells and the
 * files the exports write. SetUp registers the data source and installs the scripted dialogs
 * before building the window, which opens the library as it is built. Each test then queues
 * replies, clicks or triggers a control, and reads the result from the grid or the recordset.
 */
#include "BrowserRig.h"
#include "OdbcSandbox.h"
#include "browser/frmMabrix.h"

#include <QAction>
#include <QFile>
#include <QPushButton>

namespace {

// The main window over the sample library, reached through its data source as
// at a real start: the commands run from the window's own buttons and menus.
class WindowCommandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(odbc.isValid()) << qPrintable(odbc.error());
        odbc.addSqliteDataSource(
            QStringLiteral("Software Library"), browsertest::makeSampleLibrary(odbc.folder()));
        dlg::Dialogs::setApplicationTitle(QLatin1String(basGlobal::ApplicationTitle));
        dialogs.install();
        window = std::make_unique<frmMabrix>();
        // If any box appears while the window opens, the test stops here and reports that box's
        // prompt.
        ASSERT_TRUE(dialogs.shown().isEmpty()) << qPrintable(dialogs.shown().first().prompt);
        grid = window->findChild<wdg::FlexGrid*>(QStringLiteral("grdSoftwares"));
        ASSERT_TRUE(grid);
        // The extra row is the heading row.
        ASSERT_EQ(grid->Rows(), browsertest::sampleRows.size() + 1);
    }

    template <typename Widget> Widget* named(const char* name)
    {
        auto* widget = window->findChild<Widget*>(QLatin1String(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    // dataRow counts records, not grid rows, so 0 is the first record below the headings.
    void clickCell(int dataRow, int column)
    {
        grid->setCurrentIndex(grid->model()->index(dataRow, column));
    }

    QString currentName()
    {
        rec::Recordset& rows = window->adoSoftwares().recordset();
        // Past the last row there is no current record, so no field is read and the text <EOF> is
        // returned.
        return rows.EOF() ? QStringLiteral("<EOF>")
                          : rows.Fields(QStringLiteral("software name")).Value().toString();
    }

    zvtest::OdbcSandbox odbc;
    mabrixtest::SettingsFile settings;
    dlg::ScriptedDialogs dialogs;
    std::unique_ptr<frmMabrix> window;
    wdg::FlexGrid* grid = nullptr;
};

// The button runs Find on any column, the key and title columns included, which
// hold numbers and so never contain the typed value.
TEST_F(WindowCommandsTest, SearchButtonOnKeyAndTitleColumnsFindsNothing)
{
    // Columns 0 and 1 are the key column and the title column.
    for (int column : { 0, 1 }) {
        dialogs.clear();
        clickCell(0, column);
        dialogs.typeText(QStringLiteral("1"));
        // This OK answers the message that the failed search shows.
        dialogs.pressButton(dlg::Answer::Ok);

        named<QPushButton>("cmdsearch")->click();

        // Exactly two boxes appear: the input box, captioned with the column heading, and the
        // not-found message.
        ASSERT_EQ(dialogs.shown().size(), 2) << column;
        EXPECT_EQ(dialogs.shown()[0].caption, grid->TextMatrix(0, column));
        EXPECT_EQ(dialogs.shown()[1].prompt, QStringLiteral("Sorry  Record does not exist"));
    }
}

TEST_F(WindowCommandsTest, SearchButtonAndMenuItemsDriveTheCommands)
{
    clickCell(0, 2);
    dialogs.typeText(QStringLiteral("setup"));
    named<QPushButton>("cmdsearch")->click();
    EXPECT_EQ(currentName(), QStringLiteral("SETUPX"));

    // This keeps the found row but moves to column 3, the path column. Find Next then looks for
    // setup in paths and reaches Paint, whose path is /cd/setup.
    grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), 3));
    named<QAction>("mnuFindNext")->trigger();
    EXPECT_EQ(currentName(), QStringLiteral("Paint"));

    dialogs.typeText(QStringLiteral("/cd/t"));
    named<QAction>("mnuFilter")->trigger();
    // The filter leaves two matching rows, plus the heading row.
    EXPECT_EQ(grid->Rows(), 3);

    clickCell(0, 2);
    named<QAction>("mnuSort")->trigger();
    // Sorting the filtered rows by name puts [x] first. Column 1 still shows titles after the
    // title list reloads.
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("[x]"));
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral("Disc Two"));

    named<QAction>("mnuClearFilter")->trigger();
    EXPECT_EQ(grid->Rows(), browsertest::sampleRows.size() + 1);
    // ClearFilter keeps the name sort, so over the whole library the first row is 50%off.
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral("50%off"));
    EXPECT_EQ(dialogs.pendingReplies(), 0);
}

TEST_F(WindowCommandsTest, ExportButtonsWriteTheTitlesTheGridShows)
{
    const struct
    {
        const char* button;
        const char* file;
        const char* firstRow;
    } cases[] = {
        { "cmdExportCSV", "library.csv", "1,Disc One,Setup,/cd/a" },
        { "cmdExportText", "library.txt", "1\tDisc One\tSetup\t/cd/a" },
    };
    // Each export asks for a file. The scripted reply gives a path inside the sandbox folder.
    for (const auto& c : cases) {
        const QString path = odbc.filePath(QLatin1String(c.file));
        dialogs.chooseFile(path);
        named<QPushButton>(c.button)->click();

        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file;
        // Lines end in CR LF, so splitting on CR LF leaves an empty last entry after the final
        // one. The count is therefore heading, rows and that empty entry.
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        ASSERT_GE(lines.size(), 2);
        EXPECT_EQ(lines[1], QLatin1String(c.firstRow));
        EXPECT_EQ(lines.size(), browsertest::sampleRows.size() + 2) << "heading, rows, final CR LF";
    }
}

} // namespace
