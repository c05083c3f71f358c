// Rows handed over in one go, to be inserted into a table or joined to a
// recordset's client copy: named columns and one value per cell, read on demand,
// so that a caller lends the rows it already holds instead of copying them.
// Column names are as the table spells them; a bare word goes into a statement
// as written, anything else quoted.
#pragma once

#include <QStringList>
#include <QVariant>
#include <vector>

namespace rec {

// The QString a variant holds, lent as it is; nothing when it holds anything
// else or is null.
inline const QString* stringIn(const QVariant& value)
{
    return !value.isNull() && value.typeId() == QMetaType::QString
        ? static_cast<const QString*>(value.constData())
        : nullptr;
}

class RowSource
{
public:
    virtual ~RowSource() = default;
    virtual const QStringList& columns() const = 0;
    virtual qsizetype rowCount() const = 0;
    // The cell as a value of the column's natural kind (null variant for NULL).
    virtual QVariant value(qsizetype row, int column) const = 0;
    // The cell when it is a text the source keeps as a QString, lent without a
    // variant around it; nothing for any other cell, NULL included, which value()
    // then gives.
    virtual const QString* text(qsizetype, int) const { return nullptr; }
};

// Rows with the keys the engine gave them, as one more column in front. The keys
// are lent too and hold one value per row.
class KeyedRows : public RowSource
{
public:
    KeyedRows(const QString& keyColumn, const std::vector<qint64>& keys, const RowSource& rows);

    const QStringList& columns() const override { return columns_; }
    qsizetype rowCount() const override { return rows_.rowCount(); }
    QVariant value(qsizetype row, int column) const override
    {
        return column == 0 ? QVariant(qlonglong(keys_[size_t(row)])) : rows_.value(row, column - 1);
    }
    const QString* text(qsizetype row, int column) const override
    {
        return column == 0 ? nullptr : rows_.text(row, column - 1);
    }

private:
    QStringList columns_;
    const std::vector<qint64>& keys_;
    const RowSource& rows_;
};

} // namespace rec
