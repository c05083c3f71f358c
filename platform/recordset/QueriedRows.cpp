/*
 * Runs the query once in the constructor and copies every column name and cell into memory. Errors
 * from the query leave the constructor as thrown.
 */
#include "QueriedRows.h"

#include "Driver.h"

namespace rec {

QueriedRows::QueriedRows(Driver& driver, const QString& sql, const QVariantList& params)
{
    const auto cursor = driver.query(sql, params);
    const int count = cursor->columnCount();
    for (int column = 0; column < count; ++column)
        columns_.append(cursor->column(column).name);
    while (cursor->next()) {
        QVariantList row;
        row.reserve(count);
        for (int column = 0; column < count; ++column)
            row.append(cursor->value(column));
        rows_.append(std::move(row));
    }
}

} // namespace rec
