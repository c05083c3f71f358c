/*
 * Exercises FlexGrid bound to a recordset over a small file database, through the LibraryGrid
 * fixture, which creates a four-row table, opens a static recordset on it and binds, sizes and
 * shows the grid. Grid row 0 is the heading, so grid row r shows model row and recordset view row
 * r - 1: setRow(3) leaves the recordset at view row 2. Tests drive the grid through TextMatrix,
 * model edits, header clicks, mouse and keys, and drive the recordset through moves, filters,
 * sorts and appends. They check that each side follows the other and that exports write the rows
 * as they are shown.
 */
#include "widgets/FlexGrid.h"
#include "ListRows.h"
#include "recordset/Connection.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"
#include "widgets/RecordsetTableModel.h"
#include "widgets/WidgetError.h"

#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using wdg::ExportKind;
using wdg::FlexGrid;

namespace {

// One table row as inserted in SetUp; the members go to the four columns by position, in the order
// of the CREATE TABLE statement.
struct SoftwareRow
{
    int id;
    int titleId;
    QString name;
    QString path;
};

// A small library table shown in a grid: the rows are chosen so that order, quoting
// and title lookup each show.
class LibraryGrid : public testing::Test
{
protected:
    // The table and its rows exist before the recordset opens, so the grid is bound to all four
    // rows at once. The grid is sized and shown so that header clicks, cell rectangles and
    // viewport grabs in the tests work on a laid-out widget.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile database(folder.filePath("library.db")); // an empty file is an empty database
        ASSERT_TRUE(database.open(QIODevice::WriteOnly));
        database.close();
        connection.Open(connectionText());
        connection.Execute("CREATE TABLE Softwares (id INTEGER PRIMARY KEY, cdtitleid INTEGER, "
                           "[software name] TEXT, Path TEXT)");
        for (const SoftwareRow& row : rows)
            connection.Execute("INSERT INTO Softwares VALUES (?, ?, ?, ?)",
                { row.id, row.titleId, row.name, row.path });
        recordset.Open(
            "SELECT * FROM Softwares", &connection, rec::OpenStatic, rec::LockOptimistic);
        grid.resize(700, 300);
        grid.setRecordset(&recordset);
        grid.show();
    }

    // Names the database file inside the temporary folder, which QTemporaryDir removes with the
    // fixture.
    QString connectionText() const { return "Data Source=" + folder.filePath("library.db"); }

    // Starts at grid row 1 to skip the heading, so with the four fixture rows it reads grid rows 1
    // to 4 in their displayed order.
    QStringList column(int logical) const
    {
        QStringList cells;
        for (int row = 1; row < grid.Rows(); ++row)
            cells << grid.TextMatrix(row, logical);
        return cells;
    }

    // Every export goes to the same file, so a later call overwrites an earlier one. EXPECT is
    // used rather than ASSERT because gtest's ASSERT macros need a function returning void. If the
    // open fails, readAll yields nothing and the caller's comparison fails.
    QByteArray exported(ExportKind kind)
    {
        const QString path = folder.filePath("export.txt");
        grid.saveGrid(path, kind);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    void clickHeading(int logical)
    {
        QHeaderView* heading = grid.horizontalHeader();
        // sectionViewportPosition gives the section's left edge in viewport coordinates even after
        // sections are moved. Four pixels in keeps the click off the boundary between sections,
        // and half the header height centres it vertically.
        const QPoint inside(heading->sectionViewportPosition(logical) + 4, heading->height() / 2);
        QTest::mouseClick(heading->viewport(), Qt::LeftButton, {}, inside);
    }

    QPoint cellCentre(int row, int column) const
    {
        // Takes model coordinates, so cellCentre(1, 2) is the cell shown at grid row 2.
        return grid.visualRect(grid.model()->index(row, column)).center();
    }

    // Row 1 holds a blank and brackets, row 3 a comma, quotes and a line break, and row 4 a tab.
    // Title keys alternate 1, 2, 1, 2 for the column-list tests, and the names mix letter case for
    // the sort tests.
    const QList<SoftwareRow> rows { { 1, 1, "SETUP", "/media/cd [DISC1]" },
        { 2, 2, "README", "/media/cd/DOCS" }, { 3, 1, "Tool, \"pro\"", "line1\nline2" },
        { 4, 2, "alpha", "/x\ty" } };
    QTemporaryDir folder;
    rec::Connection connection;
    rec::Recordset recordset;
    FlexGrid grid;
};

TEST_F(LibraryGrid, HeadingRowNamesTheFieldsAndDataRowsFollow)
{
    // One heading row plus the four data rows.
    EXPECT_EQ(grid.Rows(), 5);
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 2), "software name");
    EXPECT_EQ(grid.ColumnName(3), "Path");
    EXPECT_EQ(column(2), (QStringList { "SETUP", "README", "Tool, \"pro\"", "alpha" }));
    EXPECT_EQ(grid.TextMatrix(1, 0), "1");
    // One past each end in both directions: row 5 and column 4 lie beyond the last, and -1 lies
    // before the first. Each must throw rec::Error with SubscriptOutOfRange; ADD_FAILURE reports a
    // call that returns normally.
    for (auto [row, col] : { std::pair { 5, 0 }, { -1, 0 }, { 0, 4 }, { 1, -1 } }) {
        try {
            grid.TextMatrix(row, col);
            ADD_FAILURE() << row << "," << col;
        } catch (const rec::Error& error) {
            EXPECT_EQ(error.number(), wdg::WidgetError::SubscriptOutOfRange);
        }
    }
}

TEST_F(LibraryGrid, ColumnsAreWideEnoughForHeadingAndCells)
{
    const QFontMetrics metrics = grid.fontMetrics();
    // The Path column must fit its widest cell, and the name column must fit its heading text.
    EXPECT_GE(grid.columnWidth(3), metrics.horizontalAdvance("/media/cd [DISC1]"));
    EXPECT_GE(grid.columnWidth(2), metrics.horizontalAdvance("software name"));
}

// A very long name is not given its whole width: the column stops at a third of
// the grid, and the cell's tool tip holds the whole text.
TEST_F(LibraryGrid, ALongTextIsCappedAtAThirdOfTheGridAndShownWholeInItsToolTip)
{
    const QString longName(251, u'n');
    connection.Execute("UPDATE Softwares SET [software name] = ? WHERE id = 2", { longName });
    // Requery rereads the changed value, and sizeColumnsToContents fits the columns again to the
    // new data.
    recordset.Requery();
    grid.sizeColumnsToContents();

    // Allows 2 pixels above a third of the viewport width, while the heading text still sets a
    // lower bound.
    EXPECT_LE(grid.columnWidth(2), grid.viewport()->width() / 3 + 2);
    EXPECT_GE(grid.columnWidth(2), grid.fontMetrics().horizontalAdvance("software name"));
    const int longRow = column(2).indexOf(longName);
    ASSERT_GE(longRow, 0);
    EXPECT_EQ(grid.cellToolTip(grid.model()->index(longRow, 2)), longName);
    // Model cell (0, 3) holds a path that fits its column, so it gets no tool tip.
    EXPECT_TRUE(grid.cellToolTip(grid.model()->index(0, 3)).isEmpty());
}

TEST_F(LibraryGrid, ColumnListShowsTextsForKeys)
{
    grid.setColumnList(1, { { 1, "Disc One" }, { 2, "Disc Two" } });
    EXPECT_EQ(column(1), (QStringList { "Disc One", "Disc Two", "Disc One", "Disc Two" }));
    // A new list replaces the old one rather than merging with it: key 1 has no entry now, so it
    // shows its raw value.
    grid.setColumnList(1, { { 2, "Only Two" } });
    EXPECT_EQ(column(1), (QStringList { "1", "Only Two", "1", "Only Two" }));
    grid.clearColumnList(1);
    // Clearing the list shows the stored keys again.
    EXPECT_EQ(column(1), (QStringList { "1", "2", "1", "2" }));
}

// Titles replace keys after the rows were loaded: the column widens to them (up
// to a third of the grid), and no row grows taller than one line, not even one
// holding a line break.
TEST_F(LibraryGrid, ColumnListWidensItsColumnAndRowsStayOneLineHigh)
{
    const QString title = QStringLiteral("Complete Works, Disc One");
    grid.setColumnList(1, { { 1, title }, { 2, "Disc Two" } });
    EXPECT_GE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(title));
    // Model row 2 has a line break in its Path cell, yet its height stays under two line spacings
    // like the others.
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        EXPECT_LT(grid.rowHeight(row), 2 * grid.fontMetrics().lineSpacing()) << row;
}

// An edit the library refuses is undone at once: the cell shows what is stored,
// and moving to another row is not held up by a pending change.
TEST_F(LibraryGrid, RefusedEditIsReportedAndUndone)
{
    // The trigger makes every update of the table fail in the database, so the grid's handling of
    // a refused write runs.
    connection.Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Softwares BEGIN "
                       "SELECT RAISE(ABORT, 'attempt to write a readonly database'); END");
    QSignalSpy errors(&grid, &FlexGrid::recordsetError);
    const QModelIndex cell = grid.model()->index(1, 2);
    grid.setCurrentIndex(cell);
    // setData reports the refusal, and recordsetError carries the database's message as its second
    // argument.
    EXPECT_FALSE(grid.model()->setData(cell, "CHANGED"));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors.first().at(1).toString().contains("readonly"));
    // Model row 1 is grid row 2, still showing the stored name. EditNone shows the pending change
    // was cancelled in the recordset.
    EXPECT_EQ(grid.TextMatrix(2, 2), "README");
    EXPECT_EQ(recordset.EditMode(), rec::EditNone);
    // Model row 3 and recordset view row 3 match, and leaving the row raises no further error.
    grid.setCurrentIndex(grid.model()->index(3, 2));
    EXPECT_EQ(recordset.currentViewRow(), 3);
    EXPECT_EQ(errors.count(), 1);
}

// Without rows there is no current cell, but the column the user was in stays.
TEST_F(LibraryGrid, ColumnStaysWhenAFilterLeavesNoRows)
{
    grid.setCurrentIndex(grid.model()->index(1, 3));
    // The filter matches no row, leaving only the heading.
    recordset.setFilter("[Path] = 'nowhere'");
    ASSERT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Col(), 3);
    recordset.setFilter({});
    // Clearing the filter brings the rows back, and the column is still 3.
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(LibraryGrid, ComboEditStoresTheChosenKey)
{
    grid.setColumnList(1, { { 1, "Disc One" }, { 2, "Disc Two" } });
    const QModelIndex cell = grid.model()->index(0, 1);
    grid.setCurrentIndex(cell);
    // The column list makes the editor a combo box named columnListEditor. It holds the list's
    // texts and opens on the text for the stored key 1.
    grid.edit(cell);
    auto* combo = grid.findChild<QComboBox*>("columnListEditor");
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "Disc One");
    EXPECT_EQ(combo->count(), 2);
    combo->setCurrentIndex(1);
    // Tab leaves the editor, so its choice is committed. The grid shows the text, while the
    // recordset and the database hold key 2, read back through a second recordset.
    QTest::keyClick(combo, Qt::Key_Tab);

    EXPECT_EQ(grid.TextMatrix(1, 1), "Disc Two");
    EXPECT_EQ(recordset.valueAt(0, 1).toInt(), 2);
    rec::Recordset reread;
    reread.Open("SELECT cdtitleid FROM Softwares WHERE id = 1", &connection);
    EXPECT_EQ(reread.Fields(0).Value().toInt(), 2);
}

TEST_F(LibraryGrid, TextEditGoesBackThroughTheRecordset)
{
    const QModelIndex cell = grid.model()->index(1, 2);
    // A plain text column takes the value as typed, and a fresh recordset reads it from the
    // database.
    ASSERT_TRUE(grid.model()->setData(cell, "READ.ME"));
    EXPECT_EQ(grid.TextMatrix(2, 2), "READ.ME");
    rec::Recordset reread;
    reread.Open("SELECT [software name] FROM Softwares WHERE id = 2", &connection);
    EXPECT_EQ(reread.Fields(0).Value().toString(), "READ.ME");
}

TEST_F(LibraryGrid, HeadingClickSortsAscendingThenDescending)
{
    QHeaderView* heading = grid.horizontalHeader();
    clickHeading(2);
    // Names sort without regard to letter case: "alpha" comes before "README", which byte order
    // would not do.
    EXPECT_EQ(column(2), (QStringList { "alpha", "README", "SETUP", "Tool, \"pro\"" }));
    EXPECT_EQ(heading->sortIndicatorSection(), 2);
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::AscendingOrder);

    // A second click on the same heading reverses the order.
    clickHeading(2);
    EXPECT_EQ(column(2), (QStringList { "Tool, \"pro\"", "SETUP", "README", "alpha" }));
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::DescendingOrder);

    // A click on another heading starts again in ascending order.
    clickHeading(0);
    EXPECT_EQ(column(0), (QStringList { "1", "2", "3", "4" }));
    EXPECT_EQ(heading->sortIndicatorSection(), 0);
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::AscendingOrder);
}

TEST_F(LibraryGrid, HeadingClicksSortOnlyWhileTheSwitchIsOn)
{
    // The switch is an integer. 0 turns heading sorting off, so the click leaves the recordset's
    // Sort empty and the rows in table order.
    grid.setHeaderSorting(0);
    clickHeading(2);
    EXPECT_EQ(recordset.Sort(), "");
    EXPECT_EQ(column(0), (QStringList { "1", "2", "3", "4" }));

    grid.setHeaderSorting(1);
    clickHeading(2);
    EXPECT_EQ(column(2), (QStringList { "alpha", "README", "SETUP", "Tool, \"pro\"" }));
}

TEST_F(LibraryGrid, ReadOnlyWholeRowGridSelectsRowsAndTakesNoEdits)
{
    grid.setReadOnly(true);
    grid.setWholeRowSelection(true);
    // A click, a double click, typed letters and Return each get a chance to start or commit an
    // edit. The cell stays unchanged, and the whole of model row 1 is selected, one index per
    // column.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 2));
    QTest::keyClicks(grid.viewport(), "zz");
    QTest::keyClick(grid.viewport(), Qt::Key_Return);
    EXPECT_EQ(grid.TextMatrix(2, 2), "README");
    const QModelIndexList selected = grid.selectionModel()->selectedIndexes();
    EXPECT_EQ(selected.size(), grid.Cols());
    for (const QModelIndex& cell : selected)
        EXPECT_EQ(cell.row(), 1);

    recordset.MoveLast(); // following the recordset selects the whole row too
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), grid.Cols());
    // Model row 3 is the last of the four rows.
    EXPECT_TRUE(grid.selectionModel()->isRowSelected(3));
}

TEST_F(LibraryGrid, ReportsCurrentCellChangesAndRereadRows)
{
    QSignalSpy cellChanges(&grid, &FlexGrid::currentCellChanged);
    QSignalSpy rereads(&grid, &FlexGrid::rowsReread);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(2, 1));
    // Both a user click and a recordset move count as current-cell changes, and moving rereads no
    // rows. A filter does reread, leaving the two rows with title key 2.
    EXPECT_EQ(cellChanges.size(), 1);
    recordset.MoveLast(); // the grid follows the recordset
    EXPECT_EQ(cellChanges.size(), 2);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(rereads.size(), 0);
    recordset.setFilter("[cdtitleid] = 2");
    EXPECT_EQ(rereads.size(), 1);
    EXPECT_EQ(grid.Rows(), 3);
}

TEST_F(LibraryGrid, SortIndicatorFollowsTheRecordsetsOwnSort)
{
    QHeaderView* heading = grid.horizontalHeader();
    // A single bracketed field puts the indicator on that column, ascending unless DESC follows. A
    // sort on more than one field, or on none, clears the indicator to section -1.
    recordset.setSort("[Path]");
    EXPECT_EQ(heading->sortIndicatorSection(), 3);
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::AscendingOrder);
    recordset.setSort("[software name] DESC");
    EXPECT_EQ(heading->sortIndicatorSection(), 2);
    EXPECT_EQ(heading->sortIndicatorOrder(), Qt::DescendingOrder);
    recordset.setSort("[cdtitleid], [id]");
    EXPECT_EQ(heading->sortIndicatorSection(), -1);
    recordset.setSort("");
    EXPECT_EQ(heading->sortIndicatorSection(), -1);
}

TEST_F(LibraryGrid, ExportsHeadingThenRowsAsShown)
{
    grid.setColumnList(1, { { 1, "Disc One" }, { 2, "Disc Two" } });
    // Comma-separated fields that hold a comma, a quote or a line break are quoted, with inner
    // quotes doubled, and the line break stays inside the quotes. A blank or brackets alone need
    // no quotes. Rows end in CR LF, and column lists export their texts rather than the keys.
    EXPECT_EQ(exported(ExportKind::CommaSeparated),
        "id,cdtitleid,software name,Path\r\n"
        "1,Disc One,SETUP,/media/cd [DISC1]\r\n"
        "2,Disc Two,README,/media/cd/DOCS\r\n"
        "3,Disc One,\"Tool, \"\"pro\"\"\",\"line1\nline2\"\r\n"
        "4,Disc Two,alpha,/x\ty\r\n");
    // Tab-separated fields are never quoted: a tab or line break inside a field becomes a blank.
    EXPECT_EQ(exported(ExportKind::TabSeparated),
        "id\tcdtitleid\tsoftware name\tPath\r\n"
        "1\tDisc One\tSETUP\t/media/cd [DISC1]\r\n"
        "2\tDisc Two\tREADME\t/media/cd/DOCS\r\n"
        "3\tDisc One\tTool, \"pro\"\tline1 line2\r\n"
        "4\tDisc Two\talpha\t/x y\r\n");
}

TEST_F(LibraryGrid, ExportFollowsFilterSortAndMovedColumns)
{
    // moveSection changes only the visual order, and the export writes the columns in that order.
    grid.horizontalHeader()->moveSection(3, 0); // Path dragged to the front
    recordset.setFilter("[cdtitleid]=2");
    // clickHeading takes the logical index, so this sorts by software name. With title key 2 only
    // rows 2 and 4 remain, and "alpha" sorts before "README".
    clickHeading(2);
    EXPECT_EQ(exported(ExportKind::CommaSeparated),
        "Path,id,cdtitleid,software name\r\n"
        "/x\ty,4,2,alpha\r\n"
        "/media/cd/DOCS,2,2,README\r\n");
}

TEST_F(LibraryGrid, FailedExportRaisesNamingTheFileAndWritesNothing)
{
    // One target goes through a plain file used as a folder, the other through a folder that does
    // not exist, so neither target can be created.
    const QString blocker = folder.filePath("not-a-folder");
    QFile plain(blocker);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString& target : { blocker + "/out.csv", folder.filePath("missing/out.csv") }) {
        try {
            grid.saveGrid(target, ExportKind::CommaSeparated);
            ADD_FAILURE() << "no error for " << target.toStdString();
        } catch (const rec::Error& error) {
            EXPECT_EQ(error.number(), wdg::WidgetError::PathFileAccessError);
            // The error names the target path, and no target file is left behind.
            EXPECT_TRUE(error.description().contains(target)) << error.description().toStdString();
        }
        EXPECT_FALSE(QFile::exists(target));
    }
}

TEST_F(LibraryGrid, ReadOnlyTargetIsLeftAlone)
{
    const QString path = folder.filePath("locked.csv");
    QFile locked(path);
    ASSERT_TRUE(locked.open(QIODevice::WriteOnly));
    locked.write("keep");
    locked.close();
    // The file is read-only for owner, group and others, so opening it for writing fails. The
    // export must report that rather than replace the file.
    ASSERT_TRUE(locked.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    try {
        grid.saveGrid(path, ExportKind::CommaSeparated);
        ADD_FAILURE() << "no error";
    } catch (const rec::Error& error) {
        EXPECT_EQ(error.number(), wdg::WidgetError::PathFileAccessError);
        EXPECT_TRUE(error.description().contains("read-only")) << error.description().toStdString();
    }
    ASSERT_TRUE(locked.open(QIODevice::ReadOnly));
    EXPECT_EQ(locked.readAll(), "keep");
}

TEST_F(LibraryGrid, ExportReplacesAnExistingFileWhole)
{
    const QString path = folder.filePath("export.txt");
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    // The old content is longer than any export of these rows, and no exported cell holds a 'z',
    // so any 'z' read back would be left over from the old file.
    old.write(QByteArray(10000, 'z'));
    old.close();
    const QByteArray text = exported(ExportKind::TabSeparated);
    EXPECT_TRUE(text.startsWith("id\tcdtitleid"));
    EXPECT_FALSE(text.contains('z'));
}

TEST_F(LibraryGrid, CurrentRowFollowsFindAndClicksMoveTheRecordset)
{
    grid.setCurrentIndex(grid.model()->index(0, 2));
    // Find moves the recordset to the row whose name matches, grid row 4 for "alpha", and the grid
    // keeps the column it was in.
    recordset.Find("[software name] LIKE '*alp*'", 1);
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 2);

    // A click on model row 1 moves the recordset to view row 1, which is grid row 2.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(1, 3));
    EXPECT_EQ(recordset.currentViewRow(), 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 3);
}

TEST_F(LibraryGrid, CurrentCellSetByCodeMovesTheRecordsetToo)
{
    // Grid row 3 is recordset view row 2.
    grid.setCol(3);
    grid.setRow(3);
    EXPECT_EQ(grid.Col(), 3);
    EXPECT_EQ(grid.Row(), 3);
    EXPECT_EQ(recordset.currentViewRow(), 2);
    EXPECT_THROW(grid.setRow(0), rec::Error); // the heading row is never current
    // Column 4 is one past the last. The failed calls leave the current row where it was.
    EXPECT_THROW(grid.setCol(4), rec::Error);
    EXPECT_EQ(grid.Row(), 3);
}

TEST_F(LibraryGrid, BackgroundPictureShowsThroughWashedOut)
{
    QPixmap red(50, 50);
    red.fill(Qt::red);
    grid.setBackgroundPicture(red);
    const QImage shot = grid.viewport()->grab().toImage();
    // Below the last row only the picture and its wash are painted.
    const QColor below = shot.pixelColor(shot.width() - 3, shot.height() - 3);
    // The pixel is near the viewport's bottom-right corner. Pure red has no green, so green above
    // 60 shows the wash lightened the picture while red still dominates.
    EXPECT_GT(below.red(), below.green() + 60);
    EXPECT_GT(below.green(), 60) << "no wash over the picture";

    grid.setBackgroundPicture({});
    // Without a picture, the same pixel is a neutral colour with equal red and green.
    const QColor plain
        = grid.viewport()->grab().toImage().pixelColor(shot.width() - 3, shot.height() - 3);
    EXPECT_EQ(plain.red(), plain.green());
}

TEST_F(LibraryGrid, RightButtonReportsReleaseWithoutMovingTheCurrentCell)
{
    // Model cell (0, 2) is grid row 1, column 2.
    grid.setCurrentIndex(grid.model()->index(0, 2));
    QSignalSpy releases(&grid, &FlexGrid::mouseReleased);
    const QPoint over = cellCentre(2, 3);
    // The right button leaves the current cell alone. mouseReleased fires once, with the button
    // and the position mapped from viewport to grid coordinates.
    QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, over);
    EXPECT_EQ(grid.Col(), 2);
    EXPECT_EQ(grid.Row(), 1);
    ASSERT_EQ(releases.count(), 1);
    EXPECT_EQ(releases.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    EXPECT_EQ(releases.at(0).at(1).toPoint(), grid.viewport()->mapTo(&grid, over));
}

TEST_F(LibraryGrid, AppendedRowsAppearAtOnceOrAfterASuspension)
{
    // Adds a row through the recordset with title key 3 and a name; id and Path are not set.
    auto append = [this](const QString& name) {
        recordset.AddNew();
        recordset.Fields("cdtitleid").setValue(3);
        recordset.Fields("software name").setValue(name);
        recordset.Update();
    };
    // The appended row shows at once as grid row 5.
    append("ONE");
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.TextMatrix(5, 2), "ONE");

    // While the view is suspended, the two appends show only when it resumes. The grid then has 8
    // rows, and column indices 5 and 6 are grid rows 6 and 7.
    grid.setViewSuspended(true);
    append("TWO");
    append("THREE");
    grid.setViewSuspended(false);
    EXPECT_EQ(grid.Rows(), 8);
    EXPECT_EQ(column(2).mid(5), (QStringList { "TWO", "THREE" }));
}

// Rows joined to the recordset follow the rows shown, which are not read again: a
// column the user widened keeps its width, and the current cell goes to the first
// row as the recordset's cursor does. Held back while the view is suspended.
TEST_F(LibraryGrid, JoinedRowsFollowTheShownOnesAtOnceOrAfterASuspension)
{
    // Requery rereads the table, including the rows inserted in the previous pass, so first is 5
    // in the shown pass and 7 in the suspended one.
    for (const bool suspended : { false, true }) {
        SCOPED_TRACE(suspended ? "suspended" : "shown");
        recordset.Requery();
        grid.setRow(3);
        grid.horizontalHeader()->resizeSection(3, 333);
        const int first = grid.Rows();
        // Ids ten past the row count stay clear of every id used so far: 15 and 16 in the first
        // pass, 17 and 18 in the second.
        const QList<QVariantList> late { { first + 10, 1, "LATE", "/late" },
            { first + 11, 2, "LATER", "/later" } };
        // The rows also go into the table, so the database holds what appendRows joins to the
        // recordset.
        for (const QVariantList& row : late)
            connection.Execute("INSERT INTO Softwares VALUES (?, ?, ?, ?)", row);

        grid.setViewSuspended(suspended);
        recordset.appendRows(
            zvtest::ListRows({ "id", "cdtitleid", "software name", "Path" }, late));
        if (suspended) {
            // Nothing shows until the view resumes.
            EXPECT_EQ(grid.Rows(), first);
            grid.setViewSuspended(false);
        }

        EXPECT_EQ(grid.Rows(), first + 2);
        // Column index first - 1 is grid row first, the first joined row: with first = 5 that is
        // index 4, grid row 5.
        EXPECT_EQ(column(2).mid(first - 1), (QStringList { "LATE", "LATER" }));
        // The current cell went back from grid row 3 to the first data row.
        EXPECT_EQ(grid.Row(), 1);
        if (!suspended) {
            EXPECT_EQ(grid.horizontalHeader()->sectionSize(3), 333);
        }
    }
}

// Joined rows among the rows the widths are taken from widen a column they do
// not fit, as a reload would, and leave alone one the user made wider.
TEST_F(LibraryGrid, JoinedRowsWidenTheColumnsTheyDoNotFit)
{
    // Path is widened by hand to 333 pixels, beyond what "/late" needs.
    grid.horizontalHeader()->resizeSection(3, 333);
    const int nameWidth = grid.columnWidth(2);
    const QString longName = QStringLiteral("A RATHER LONGER NAME THAN ANY");
    const QList<QVariantList> late { { grid.Rows() + 10, 1, longName, "/late" } };
    connection.Execute("INSERT INTO Softwares VALUES (?, ?, ?, ?)", late.first());

    recordset.appendRows(zvtest::ListRows({ "id", "cdtitleid", "software name", "Path" }, late));

    // The long name widens the name column to at least its text, while the user's 333-pixel Path
    // column stays as it was.
    EXPECT_GT(grid.columnWidth(2), nameWidth);
    EXPECT_GE(grid.columnWidth(2), grid.fontMetrics().horizontalAdvance(longName));
    EXPECT_EQ(grid.columnWidth(3), 333);
}

TEST_F(LibraryGrid, RequeryReloadsAndKeepsColumnLists)
{
    grid.setColumnList(1, { { 1, "Disc One" }, { 2, "Disc Two" } });
    connection.Execute("INSERT INTO Softwares VALUES (5, 1, 'LATE', '/late')");
    recordset.Requery();
    // The inserted row has title key 1, so grid row 5 shows the list's text, set before the
    // Requery.
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_EQ(grid.TextMatrix(5, 1), "Disc One");
}

TEST(FlexGrid, UnboundGridIsEmptyButExports)
{
    QTemporaryDir folder;
    FlexGrid grid;
    // An unbound grid has only the heading row and no columns, and exporting it writes an empty
    // file, without even a heading line.
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.Cols(), 0);
    const QString path = folder.filePath("empty.csv");
    grid.saveGrid(path, ExportKind::CommaSeparated);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray());
}

} // namespace
