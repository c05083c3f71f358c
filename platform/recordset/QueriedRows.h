// The rows a query returns, read at once and lent as a RowSource: for joining a
// few rows read afresh (those with keys above the ones a client copy holds) to
// a recordset that already holds the rest.
#pragma once

#include "RowSource.h"

#include <QVariantList>

namespace rec {

class Driver;

class QueriedRows : public RowSource
{
public:
    QueriedRows(Driver& driver, const QString& sql, const QVariantList& params);

    const QStringList& columns() const override { return columns_; }
    qsizetype rowCount() const override { return rows_.size(); }
    QVariant value(qsizetype row, int column) const override { return rows_[row][column]; }

private:
    QStringList columns_;
    QList<QVariantList> rows_;
};

} // namespace rec
