// Writes a recordset's changes back to the one table its rows come from: INSERT
// (learning auto-numbered keys through RETURNING), UPDATE and DELETE located by the
// primary key. Values always travel as bound parameters, names as quoted identifiers.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace rec {

class Driver;
class RowTable;

class BaseTableWriter
{
public:
    using ColumnValues = std::vector<std::pair<int, QVariant>>; // recordset column, value
    using OriginalValue = std::function<QVariant(int column)>;

    // Works out the base table from the column metadata, or from a source of the
    // form "select * from T" when the engine reports none.
    void prepare(const RowTable& table, const QString& source);
    void clear();

    // Throws Error when the rows cannot be written back.
    ColumnValues insert(Driver& driver, const ColumnValues& values);
    void update(Driver& driver, const ColumnValues& changes, const OriginalValue& original);
    void remove(Driver& driver, const OriginalValue& original);

    bool belongsToTable(int column) const
    {
        return column < int(baseNames_.size()) && !baseNames_[size_t(column)].isEmpty();
    }

private:
    void requireTable() const;
    QString tableSql(const Driver& driver) const;
    void resolveKey(Driver& driver);
    // "WHERE k1 = ? AND k2 IS NULL ..." for the row's original key values.
    QString whereClause(Driver& driver, const OriginalValue& original, QVariantList& params) const;
    // "INSERT INTO t (...) VALUES (?, ...) RETURNING ..." for the given columns.
    QString insertText(const Driver& driver, const std::vector<int>& columns);

    QString table_;
    bool tableQuoted_ = true; // false for a bare name taken from the source text
    std::vector<QString> baseNames_; // per recordset column; empty when not of the base table
    std::vector<int> keyColumns_;
    bool keyResolved_ = false;
    std::vector<int> insertColumns_;
    std::vector<int> returnedColumns_;
    QString insertSql_;
};

} // namespace rec
