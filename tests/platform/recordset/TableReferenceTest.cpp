/*
 * Checks that TableReference::fromSource accepts only a source naming one whole table. That source
 * is a bare or a bracket- or double-quoted name, or, when selectAll is set, a plain "select *
 * from" over one table. Anything else must give an empty name.
 */
#include "recordset/TableReference.h"

#include <QList>
#include <gtest/gtest.h>

using rec::TableReference;

TEST(TableReferenceTest, SourcesThatNameOneWholeTable)
{
    struct Case
    {
        const char* source;
        bool selectAll;
        const char* name; // empty: no table
        bool quoted;
    };
    // "Select * from Softwares" is accepted only with selectAll true. A where clause, a column
    // list or a second statement is rejected even with it, and a dotted name such as
    // main.Softwares is kept whole and unquoted.
    const QList<Case> cases {
        { "Softwares", false, "Softwares", false },
        { "  [software list] ", false, "software list", true },
        { "\"Soft wares\"", false, "Soft wares", true },
        { "main.Softwares", false, "main.Softwares", false },
        { "Select * from Softwares", true, "Softwares", false },
        { "select  *  FROM [cd titles];", true, "cd titles", true },
        { "Select * from Softwares", false, "", false },
        { "Select * from Softwares where Path = 'x'", true, "", false },
        { "select ID from Softwares", true, "", false },
        { "select", true, "", false },
        { "Softwares; DROP TABLE x", true, "", false },
        { "", true, "", false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        const TableReference table
            = TableReference::fromSource(QString::fromUtf8(c.source), c.selectAll);
        EXPECT_EQ(table.name, QString::fromUtf8(c.name));
        // isValid must hold exactly when the expected name is non-empty; *c.name != 0 tests the
        // first character of the C string.
        EXPECT_EQ(table.isValid(), *c.name != 0);
        if (table.isValid()) {
            EXPECT_EQ(table.quoted, c.quoted);
        }
    }
}
