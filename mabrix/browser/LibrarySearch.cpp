#include "LibrarySearch.h"

#include "LibraryExpressions.h"
#include "recordset/ColumnData.h"
#include "recordset/Recordset.h"

bool LibrarySearch::findNext(rec::Recordset& rows, const QString& column, const QString& value)
{
    // Past the last row there is no "next" row: an earlier search already ran out.
    if (rows.EOF() || !holdsText(rows, column))
        return false;
    const QString criterion = LibraryExpressions::findCriterion(column, value);
    if (rows.BOF()) {
        // Before the first row the row after the current one is the first row.
        rows.MoveFirst();
        rows.Find(criterion, 0, rec::SearchForward);
    } else {
        rows.Find(criterion, 1, rec::SearchForward);
    }
    return !rows.EOF();
}

bool LibrarySearch::holdsText(rec::Recordset& rows, const QString& column)
{
    const int index = rows.fieldIndex(column);
    if (index < 0)
        return false;
    return rec::isTextType(rows.Fields(index).Type());
}
