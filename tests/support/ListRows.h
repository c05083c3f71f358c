// Rows for tests of the calls that take a rec::RowSource: column names and a
// list of values per row.
#pragma once

#include "recordset/RowSource.h"

#include <QList>
#include <QVariantList>

namespace zvtest {

class ListRows : public rec::RowSource
{
public:
    ListRows(QStringList columns, QList<QVariantList> rows)
        : columns_(std::move(columns))
        , rows_(std::move(rows))
    { }
    const QStringList& columns() const override { return columns_; }
    qsizetype rowCount() const override { return rows_.size(); }
    QVariant value(qsizetype row, int column) const override { return rows_.at(row).at(column); }
    const QString* text(qsizetype row, int column) const override
    {
        return rec::stringIn(rows_.at(row).at(column));
    }

private:
    QStringList columns_;
    QList<QVariantList> rows_;
};

} // namespace zvtest
