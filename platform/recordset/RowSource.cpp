/*
 * KeyedRows puts the key column before the source's columns, and throws BadArgument when the
 * number of keys differs from the number of rows.
 */
#include "RowSource.h"

#include "Error.h"

namespace rec {

KeyedRows::KeyedRows(
    const QString& keyColumn, const std::vector<qint64>& keys, const RowSource& rows)
    : columns_(QStringList { keyColumn } + rows.columns())
    , keys_(keys)
    , rows_(rows)
{
    if (qsizetype(keys.size()) != rows.rowCount())
        throw Error(Error::BadArgument,
            QStringLiteral("%1 key(s) were given for %2 row(s).")
                .arg(keys.size())
                .arg(rows.rowCount()));
}

} // namespace rec
