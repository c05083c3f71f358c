/*
 * Checks GridListText, which reads a column's list text into a kind and items. It also checks
 * TextGrid, whose row 0 holds headings and whose grid coordinates include the heading row and
 * column, one more than the model's. A shown criteria-like grid is driven with real mouse and key
 * events. Its drop-down column edits through a combo box of its items, its free column through a
 * line edit, and its "..." column draws a button that emits cellButtonClicked instead of editing.
 */
#include "widgets/TextGrid.h"
#include "recordset/Error.h"
#include "widgets/GridListText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using wdg::GridListText;
using wdg::TextGrid;

namespace {

// A list text with the kind and items it should read as.
struct ListCase
{
    QString text;
    GridListText::Kind kind;
    QStringList items;
};

class GridListTextCases : public testing::TestWithParam<ListCase>
{
};

TEST_P(GridListTextCases, ReadsKindAndItems)
{
    const GridListText list(GetParam().text);
    EXPECT_EQ(list.kind(), GetParam().kind);
    EXPECT_EQ(list.items(), GetParam().items);
    // text() must return the original text unchanged, so a missing closing bar or an empty item
    // survives a round trip.
    EXPECT_EQ(list.text(), GetParam().text);
}

// Items each end with a bar, the last bar being optional, and an empty item between two bars is
// kept. "..." makes a cell button and an empty text means no list.
INSTANTIATE_TEST_SUITE_P(ListSyntax, GridListTextCases,
    testing::Values(
        ListCase { "AND|OR|Not|", GridListText::Kind::DropDown, { "AND", "OR", "Not" } },
        ListCase { "=|>|<|<=|>=|<>|LIKE|", GridListText::Kind::DropDown,
            { "=", ">", "<", "<=", ">=", "<>", "LIKE" } },
        ListCase { "a|b", GridListText::Kind::DropDown, { "a", "b" } }, // no closing bar
        ListCase { "a||b|", GridListText::Kind::DropDown, { "a", "", "b" } },
        ListCase { "...", GridListText::Kind::CellButton, {} },
        ListCase { "", GridListText::Kind::None, {} }));

// A criteria-like grid: headings, a drop-down column, a free column and a button column.
class CriteriaLikeGrid : public testing::Test
{
protected:
    void SetUp() override
    {
        // The grid is shown at a fixed size and the test waits until it is exposed, so visualRect
        // and the mouse clicks hit real cell positions.
        grid.resize(500, 200);
        // 4 columns and 3 rows counted with the headings leave 2 data rows and 3 data columns in
        // the model.
        grid.setCols(4);
        grid.setRows(3);
        grid.setTextMatrix(0, 1, "Condition");
        grid.setTextMatrix(0, 2, "Value");
        grid.setTextMatrix(0, 3, "Add");
        grid.setColComboList(1, "AND|OR|Not|");
        grid.setColComboList(3, "...");
        grid.setColWidth(3, 60);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }

    QPoint centre(int row, int column) const
    {
        // Grid coordinates count the heading row and column, so (row, column) is model index (row
        // - 1, column - 1); for example, grid (2, 3) is model (1, 2).
        return grid.visualRect(grid.model()->index(row - 1, column - 1)).center();
    }

    TextGrid grid;
};

TEST_F(CriteriaLikeGrid, CountsAndTextsIncludeTheHeadings)
{
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.Cols(), 4);
    EXPECT_EQ(grid.TextMatrix(0, 2), "Value");
    EXPECT_EQ(grid.TextMatrix(1, 0), "");
    EXPECT_EQ(grid.model()->headerData(0, Qt::Vertical).toString(), ""); // no row numbers
    grid.setTextMatrix(2, 2, "Games");
    EXPECT_EQ(grid.TextMatrix(2, 2), "Games");
    // Row 3 is past the 3 rows and column 4 past the 4 columns, so both throw.
    EXPECT_THROW(grid.TextMatrix(3, 0), rec::Error);
    EXPECT_THROW(grid.setTextMatrix(0, 4, "x"), rec::Error);
    EXPECT_EQ(grid.ColComboList(1), "AND|OR|Not|");
    EXPECT_EQ(grid.ColComboList(2), "");
}

TEST_F(CriteriaLikeGrid, DropDownColumnIsEditedWithItsList)
{
    // A click makes the cell current and F2 opens its editor; the combo box is then found by
    // object name among the viewport's children.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(1, 1));
    QTest::keyClick(&grid, Qt::Key_F2);
    auto* editor = grid.viewport()->findChild<QComboBox*>("columnListEditor");
    ASSERT_NE(editor, nullptr);
    QStringList items;
    for (int index = 0; index < editor->count(); ++index)
        items << editor->itemText(index);
    EXPECT_EQ(items, (QStringList { "AND", "OR", "Not" }));
    // Choosing the second item and leaving with Tab commits it, so the cell then holds OR.
    editor->setCurrentIndex(1);
    QTest::keyClick(editor, Qt::Key_Tab);
    EXPECT_EQ(grid.TextMatrix(1, 1), "OR");
}

TEST_F(CriteriaLikeGrid, FreeColumnTakesTypedTextAndDeleteEmptiesIt)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(2, 2));
    QTest::keyClick(&grid, 'G'); // starts editing
    auto* editor = grid.viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "a*");
    QTest::keyClick(editor, Qt::Key_Tab);
    // The key that started editing is kept in the editor, so G plus the typed a* gives Ga*.
    EXPECT_EQ(grid.TextMatrix(2, 2), "Ga*");
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(2, 2));
    // Delete on a current cell that is not being edited clears its text.
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(grid.TextMatrix(2, 2), "");
}

TEST_F(CriteriaLikeGrid, CellButtonReportsItsCellOnlyWhenPressed)
{
    QSignalSpy pressed(&grid, &TextGrid::cellButtonClicked);
    // Grid (2, 3) is the second data row of the button column.
    const QRect button = grid.cellButtonRect(2, 3);
    ASSERT_FALSE(button.isEmpty());
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button.center());
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed[0], (QVariantList { 2, 3 }));

    // Beside the button in the same cell, and in cells without one: nothing.
    const QRect cell = grid.visualRect(grid.model()->index(1, 2));
    // Model index (1, 2) is grid cell (2, 3), whose button was just pressed; three pixels from its
    // left edge is beside the button.
    QTest::mouseClick(
        grid.viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 3, cell.center().y()));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(1, 2));
    EXPECT_EQ(pressed.size(), 1);
    // A free-column cell has an empty button rectangle.
    EXPECT_TRUE(grid.cellButtonRect(1, 2).isEmpty());

    // The space bar presses the current cell's button; the cell is never edited.
    grid.setCurrentCell(1, 3);
    // Space in a button column emits for the current cell, here (1, 3), instead of starting an
    // edit with a blank.
    QTest::keyClick(&grid, Qt::Key_Space);
    ASSERT_EQ(pressed.size(), 2);
    EXPECT_EQ(pressed[1], (QVariantList { 1, 3 }));
    EXPECT_EQ(grid.TextMatrix(1, 3), "");
}

TEST_F(CriteriaLikeGrid, RowsComeAndGoWithTheirTexts)
{
    grid.setTextMatrix(1, 2, "first");
    grid.setTextMatrix(2, 2, "second");
    grid.setRows(4);
    grid.setTextMatrix(3, 2, "third");
    // Removing grid row 2 moves the row below up, so third is now in row 2.
    grid.RemoveItem(2);
    EXPECT_EQ(grid.Rows(), 3);
    EXPECT_EQ(grid.TextMatrix(2, 2), "third");
    // The heading row 0 and a row past the end cannot be removed.
    EXPECT_THROW(grid.RemoveItem(0), rec::Error);
    EXPECT_THROW(grid.RemoveItem(3), rec::Error);

    // Data cells are emptied, but the headings and the row count stay.
    grid.clearEditableCells();
    EXPECT_EQ(grid.TextMatrix(1, 2), "");
    EXPECT_EQ(grid.TextMatrix(0, 2), "Value");
    EXPECT_EQ(grid.Rows(), 3);
}

TEST_F(CriteriaLikeGrid, ReportsCurrentCellChanges)
{
    QSignalSpy changes(&grid, &TextGrid::currentCellChanged);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, centre(2, 1));
    // At least one change is required, not exactly one; Row and Col then give grid coordinates.
    ASSERT_GE(changes.size(), 1);
    EXPECT_EQ(grid.Row(), 2);
    EXPECT_EQ(grid.Col(), 1);
    EXPECT_THROW(grid.setCurrentCell(0, 1), rec::Error); // headings are never current
}

} // namespace
