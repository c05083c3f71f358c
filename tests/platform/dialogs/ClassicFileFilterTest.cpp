/*
 * Checks dlg::ClassicFileFilter, which splits a classic "description|pattern|…" filter string into
 * Qt name filters. It also gives each entry a default suffix and finds the entry behind a given Qt
 * filter text.
 */
#include "dialogs/ClassicFileFilter.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

using dlg::ClassicFileFilter;

namespace {

TEST(ClassicFileFilterTest, BecomesQtFiltersWithTheirExtensions)
{
    // The cases show several rules. A description without patterns gets them appended in
    // parentheses, with ';' becoming a space. The suffix comes from the first pattern ("doc" from
    // "*.doc;*.txt"). The suffix is empty for "*", "*.*" and a wildcard extension such as "b?k".
    // An empty string gives no entries.
    const struct
    {
        const char* classic;
        QStringList qtFilters;
        QStringList suffixes;
    } cases[] = {
        { "Comma Separated Value (*.csv)|*.csv", { "Comma Separated Value (*.csv)" }, { "csv" } },
        { "Text Files with formatting (*.txt)|*.txt", { "Text Files with formatting (*.txt)" },
            { "txt" } },
        // A description without its pattern gets it, as Qt reads patterns from there.
        { "Spreadsheet|*.csv", { "Spreadsheet (*.csv)" }, { "csv" } },
        { "Notes (plain)|*.txt", { "Notes (plain) (*.txt)" }, { "txt" } },
        { "Documents|*.doc;*.txt", { "Documents (*.doc *.txt)" }, { "doc" } },
        { "CSV (*.csv)|*.csv|All Files (*.*)|*.*", { "CSV (*.csv)", "All Files (*.*)" },
            { "csv", "" } },
        { "Anything|*", { "Anything (*)" }, { "" } },
        { "Backups|*.b?k", { "Backups (*.b?k)" }, { "" } },
        { "", {}, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.classic);
        const ClassicFileFilter filter(QString::fromUtf8(c.classic));
        EXPECT_EQ(filter.qtFilters(), c.qtFilters);
        QStringList suffixes;
        for (const auto& entry : filter.entries())
            suffixes << entry.defaultSuffix();
        EXPECT_EQ(suffixes, c.suffixes);
    }
}

TEST(ClassicFileFilterTest, FindsTheEntryOfAQtFilter)
{
    const ClassicFileFilter filter("CSV (*.csv)|*.csv|Text (*.txt)|*.txt");

    // Lookup is by the exact Qt filter text; text matching no entry gives nullptr. The ASSERT
    // guards the dereference on the next line.
    ASSERT_NE(filter.entryFor("Text (*.txt)"), nullptr);
    EXPECT_EQ(filter.entryFor("Text (*.txt)")->defaultSuffix(), "txt");
    EXPECT_EQ(filter.entryFor("Other (*.x)"), nullptr);
}

} // namespace
