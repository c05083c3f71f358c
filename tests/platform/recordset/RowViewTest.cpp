/*
 * Checks rec::RowView by comparing a view made with assignAll against one given the same row
 * numbers through assign, after each of a list of steps, and checks that a view of no rows is at
 * both its beginning and its end.
 */
#include "recordset/RowView.h"

#include <functional>
#include <gtest/gtest.h>
#include <numeric>
#include <vector>

namespace {

// A view of every row in table order, kept without row numbers, answers as one
// holding them does, through every change that may write them out.
TEST(RowView, AllRowsInOrderAnswerAsWrittenOutRows)
{
    struct Step
    {
        const char* what;
        std::function<void(rec::RowView&)> apply;
    };
    const Step steps[] = {
        { "nothing", [](rec::RowView&) {} },
        { "move", [](rec::RowView& view) { view.setPosition(3); } },
        { "append the next row", [](rec::RowView& view) { view.append(6); } },
        { "append a row out of order", [](rec::RowView& view) { view.append(9); } },
        { "remove the current row",
            [](rec::RowView& view) {
                view.setPosition(2);
                view.removeAt(2);
            } },
        { "remove a row before the current one",
            [](rec::RowView& view) {
                view.setPosition(4);
                view.removeAt(1);
            } },
        { "remove the last row",
            [](rec::RowView& view) {
                view.setPosition(0);
                // Before the removal the size is 6, so this removes index 5, which holds row 5.
                view.removeAt(view.size() - 1);
            } },
        { "move past the end", [](rec::RowView& view) { view.setPosition(99); } },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // Both views are rebuilt for each step, so every step starts from rows 0 to 5 with nothing
        // moved or removed.
        rec::RowView all;
        all.assignAll(6);
        std::vector<uint32_t> numbers(6);
        std::iota(numbers.begin(), numbers.end(), 0);
        rec::RowView written;
        written.assign(numbers);
        step.apply(all);
        step.apply(written);
        ASSERT_EQ(all.size(), written.size());
        for (long index = 0; index < all.size(); ++index)
            EXPECT_EQ(all.rowAt(index), written.rowAt(index)) << index;
        // Rows 0 to 11 cover the rows appended as 6 and 9 and rows never in the view, so both
        // views must also agree on the index given for a row they lack.
        for (uint32_t row = 0; row < 12; ++row)
            EXPECT_EQ(all.indexOfRow(row), written.indexOfRow(row)) << row;
        EXPECT_EQ(all.position(), written.position());
        EXPECT_EQ(all.hasCurrent(), written.hasCurrent());
        EXPECT_EQ(all.currentRemoved(), written.currentRemoved());
        EXPECT_EQ(all.bof(), written.bof());
        EXPECT_EQ(all.eof(), written.eof());
    }
}

TEST(RowView, NoRowsIsBothEnds)
{
    rec::RowView view;
    view.assignAll(0);
    EXPECT_TRUE(view.bof());
    EXPECT_TRUE(view.eof());
    // With no rows the position is -1 and no row has an index.
    EXPECT_EQ(view.position(), -1);
    EXPECT_EQ(view.indexOfRow(0), -1);
    view.append(0);
    EXPECT_EQ(view.size(), 1);
    EXPECT_EQ(view.indexOfRow(0), 0);
}

} // namespace
