#include "datasource/OdbcIniText.h"

#include <gtest/gtest.h>

using ds::OdbcIniText;

namespace {

const QByteArray Ours = "[Software Library]\nDriver=SQLite3\nDBQ=/new.mdb\n";

// Other sources are written the way people and other tools leave them: CR LF,
// a line far longer than unixODBC's 1000 bytes, a NUL, comments, no final break.
const QByteArray LongLine = "Description=" + QByteArray(3000, 'd') + "\n";
const QByteArray Other = "[Other]\r\nDriver = PostgreSQL\r\n" + LongLine
    + QByteArray("Odd=a\0b\n", 8) + "; about Third\n";
const QByteArray Third = "[Third]\nDriver=x";

TEST(OdbcIniText, OnlyTheNamedSectionChanges)
{
    const struct
    {
        const char* what;
        QByteArray before;
        QByteArray afterReplace;
        QByteArray afterRemove;
    } cases[] = {
        { "empty file", "", Ours, "" },
        { "appended after other sources, a line break added", Other + Third,
            Other + Third + "\n" + Ours, Other + Third },
        { "replaced in place",
            Other + "[software library]\nDriver=Old\n# ours\nDBQ=/old\n\n" + Third,
            Other + Ours + "\n" + Third, Other + "\n" + Third },
        { "comment after the last entry belongs to the next source",
            "[Software Library]\nDBQ=/old\n; the next one\n" + Other,
            Ours + "; the next one\n" + Other, "; the next one\n" + Other },
        { "indented header, second copy dropped",
            "  [Software Library]\nDBQ=/a\n" + Other + "[SOFTWARE LIBRARY]\nDBQ=/b\n", Ours + Other,
            Other },
        { "name with blanks around it", "[ Software Library\t]\nDBQ=/a\n" + Third, Ours + Third,
            Third },
        { "a NUL ends the name", QByteArray("[Software Library\0old]\nDBQ=/a\n", 30) + Third,
            Ours + Third, Third },
        // To unixODBC the indented line is no header: it and its entries are ours,
        // and leaving it first in the file would make unixODBC reject the file.
        { "an indented header inside a section belongs to it",
            "[Software Library]\nDBQ=/a\n  [Other]\nDriver=x\n" + Third, Ours + Third, Third },
        { "a longer name is another source", "[Software Library 2]\nDBQ=/x\n",
            "[Software Library 2]\nDBQ=/x\n" + Ours, "[Software Library 2]\nDBQ=/x\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OdbcIniText replaced(c.before);
        replaced.replaceSection("Software Library", Ours);
        EXPECT_EQ(replaced.text(), c.afterReplace);
        OdbcIniText removed(c.before);
        removed.removeSection("Software Library");
        EXPECT_EQ(removed.text(), c.afterRemove);
    }
}

} // namespace
