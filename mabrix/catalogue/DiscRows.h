// A walked disc as rows of the library's file table: the disc's key, then each
// entry's software name and folder, in walk order. Lends the entries, so the
// rows are written and joined to the grid's copy without being copied.
#pragma once

#include "DiscEntries.h"
#include "recordset/RowSource.h"

class DiscRows : public rec::RowSource
{
public:
    DiscRows(qint64 discKey, const DiscEntries& entries);

    const QStringList& columns() const override;
    qsizetype rowCount() const override { return qsizetype(entries_.size()); }
    QVariant value(qsizetype row, int column) const override;
    const QString* text(qsizetype row, int column) const override;

private:
    qint64 discKey_;
    const DiscEntries& entries_;
};
