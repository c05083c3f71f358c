// Searches the library recordset forward for the next row whose column contains
// a value, starting with the row after the current one and never wrapping.
#pragma once

#include <QString>

namespace rec {
class Recordset;
}

class LibrarySearch
{
public:
    // True when a row was found; it is then the current row. Otherwise the
    // recordset is past its last row, or, for a column that holds no text,
    // left where it was: such a column never contains a typed value.
    static bool findNext(rec::Recordset& rows, const QString& column, const QString& value);

private:
    static bool holdsText(rec::Recordset& rows, const QString& column);
};
