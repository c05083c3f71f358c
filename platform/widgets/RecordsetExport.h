// Writes the visible rows of a recordset as text, straight from the columns it
// stores rather than cell by cell through the table model: stored UTF-8 texts go
// out as they are, integers are formatted from their binary value, and a column
// with a value list finds its texts by integer key. The bytes are the same as the
// cells as the grid shows them. Long exports report progress and can be stopped.
#pragma once

#include <QList>
#include <functional>

namespace rec {
class Recordset;
}

namespace wdg {

class ColumnValueList;
class GridTextWriter;

class RecordsetExport
{
public:
    struct Column
    {
        int field;
        const ColumnValueList* list; // null when the column shows stored values
    };
    // Told the rows written so far and the rows in all; false stops the export.
    using Progress = std::function<bool(long written, long rows)>;
    static constexpr long ProgressEveryRows = 16384;

    // Writes rows 0 .. rows-1 of the recordset's view, one line each, the columns
    // in the order given; rows the recordset no longer has come out as empty
    // cells. False when progress stopped it.
    static bool writeRows(rec::Recordset& recordset, long rows, const QList<Column>& columns,
        GridTextWriter& writer, const Progress& progress);
};

} // namespace wdg
