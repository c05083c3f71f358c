// Criteria the user can enter but the records cannot answer as written: a long
// chain of "AND" rows, and a text compared with a field of numbers or dates.
#include "SearchRig.h"

namespace {

// Twenty rows, each but the last carrying the next into the others with "AND":
// written out in full, the filter would run to over a hundred million characters.
TEST_F(SearchRig, TwentyRowsJoinedByAndFilterAsTheirDistributionSays)
{
    open();
    for (int row = 1; row <= 20; ++row) {
        QStringList cells
            = row % 2 ? QStringList { "Qty", ">", "-100" } : QStringList { "Price", ">", "0" };
        if (row == 10)
            cells = QStringList { "Qty", "<", "20" };
        if (row == 20)
            cells = QStringList { "Title", "LIKE", "Ga*" };
        cells.append(row < 20 ? "AND" : "");
        setCriteriaRow(row, cells);
    }
    click("btnGroupFilter");
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    // Every term joined holds rows 10 and 20: a "Ga" title and fewer than 20.
    EXPECT_EQ(shownTitles(), (QStringList { "Games", "Garden" }));
    EXPECT_LT(records().Filter().size(), 20 * 20 * 40);
}

// The error reaches the host's outlet, all rows show (the old filter was removed
// before the new one was refused), and the next criteria work.
TEST_F(SearchRig, ATextThatIsNoNumberOrDateForItsFieldIsRefused)
{
    open();
    const QStringList all { "Games", "Garden", "Tools", "Gadgets", "Music's" };
    const struct
    {
        QStringList row;
        const char* error; // the start of the outlet's report, or nothing
        QStringList shown;
    } cases[] = {
        { { "Price", ">", "11.5", "" }, "", { "Tools", "Music's" } },
        { { "Price", ">", "x", "" }, "3001 ", all },
        { { "Qty", "=", " 7 ", "" }, "", { "Music's" } },
        { { "Qty", "<", "ten", "" }, "3001 ", all },
        { { "Added", "<", "2021-01-01", "" }, "", { "Music's" } },
        { { "Added", ">", "yesterday", "" }, "3001 ", all },
        { { "Title", ">", "x", "" }, "", {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.join(' ').toStdString());
        errors.clear();
        setCriteriaRow(1, c.row);
        click("btnGroupFilter");
        if (*c.error) {
            ASSERT_EQ(errors.size(), 1);
            EXPECT_TRUE(errors[0].startsWith(c.error)) << errors[0].toStdString();
            EXPECT_TRUE(errors[0].contains("field '" + c.row[0] + "' holds"))
                << errors[0].toStdString();
        } else {
            EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        }
        EXPECT_EQ(shownTitles(), c.shown);
    }
}

} // namespace
