// What a table holds as a session reads it back: the first column of a query's
// rows as text, in the query's order. Tests compare it with what they expect the
// code under test to have written.
#pragma once

#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <QString>
#include <QStringList>

namespace fixture {

inline QStringList firstColumnOf(rec::Connection& connection, const QString& sql)
{
    rec::Recordset rows;
    rows.Open(sql, &connection);
    QStringList texts;
    for (long row = 0; row < rows.RecordCount(); ++row)
        texts.append(rows.valueAt(row, 0).toString());
    return texts;
}

} // namespace fixture
