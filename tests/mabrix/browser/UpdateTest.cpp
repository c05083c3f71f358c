/*
 * Runs the Update command twice on a catalogue rig, with a LibraryCommands sort and filter set on
 * the library between the two runs. It then checks that the second Update left neither of them in
 * place. The grid and the commands work on the rig's own data control, so the Update's re-read
 * shows through both.
 */
#include "../catalogue/CatalogueRig.h"
#include "browser/LibraryCommands.h"
#include "widgets/FlexGrid.h"

namespace {

// An Update re-reads the library, which leaves neither the filter nor the sort
// order the commands had set.
TEST(LibraryCommandsAndUpdate, UpdateDropsFilterAndSort)
{
    mabrixtest::CatalogueRig rig;
    mabrixtest::makeTree(rig.tree, { QStringLiteral("ZED.EXE"), QStringLiteral("ALPHA.EXE") });
    rig.insertDisc();
    rig.pressUpdate(QStringLiteral("Vol-1"));
    ASSERT_EQ(rig.adoSoftwares.recordset().RecordCount(), 2);

    wdg::FlexGrid grid;
    grid.setRecordset(&rig.adoSoftwares.recordset());
    LibraryCommands commands(&grid, grid, rig.adoSoftwares, [] {});
    const int nameColumn = rig.adoSoftwares.recordset().fieldIndex(QStringLiteral("software name"));
    grid.setCurrentIndex(grid.model()->index(0, nameColumn));
    commands.Sort();
    // The current cell is set again after Sort, so Filter surely reads the name column and the
    // input box takes the typed ZED.
    grid.setCurrentIndex(grid.model()->index(0, nameColumn));
    rig.dialogs.typeText(QStringLiteral("ZED"));
    commands.Filter();
    ASSERT_EQ(rig.adoSoftwares.recordset().RecordCount(), 1);

    mabrixtest::makeTree(rig.tree, { QStringLiteral("MORE.EXE") });
    rig.insertDisc(QStringLiteral("SECOND"));
    rig.pressUpdate(QStringLiteral("Vol-2"));

    rec::Recordset& rows = rig.adoSoftwares.recordset();
    EXPECT_TRUE(rows.Filter().isEmpty());
    EXPECT_TRUE(rows.Sort().isEmpty());
    EXPECT_EQ(rows.RecordCount(), 5);
    // The grid has one row more than the recordset, because row 0 holds the column headings.
    EXPECT_EQ(grid.Rows(), 6);
    EXPECT_TRUE(rig.dialogs.shown().size() == 1) << "only the Filter input box";
}

} // namespace
