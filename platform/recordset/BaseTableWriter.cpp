/*
 * Turns a recordset's edits into SQL for the single table its rows come from. prepare must run
 * first: it picks the table, from the columns' base-table metadata or from the source text, and
 * records per-column base names that the other methods index by recordset column. resolveKey
 * chooses the columns that locate a row, once per prepare, and update and remove build their WHERE
 * from them. insert keeps its statement text while the column set repeats. An update or delete
 * that affects no row throws instead of passing silently.
 */
#include "BaseTableWriter.h"

#include "Driver.h"
#include "Error.h"
#include "RowTable.h"
#include "TableReference.h"

namespace rec {

namespace {

constexpr long RowNotFound = -2147217864;

} // namespace

void BaseTableWriter::clear()
{
    table_.clear();
    tableQuoted_ = true;
    baseNames_.clear();
    keyColumns_.clear();
    keyResolved_ = false;
    insertColumns_.clear();
    returnedColumns_.clear();
    insertSql_.clear();
}

void BaseTableWriter::prepare(const RowTable& table, const QString& source)
{
    // A recordset whose columns span two tables returns below with no table, so requireTable
    // refuses every later write.
    clear();
    QString fromMetadata;
    bool oneTable = true;
    // Every column that names a base table must name the same one, ignoring case; columns naming
    // none are not counted. For example, "Books", "books" and "" give Books, while "Books" and
    // "Authors" give no table.
    for (int i = 0; i < table.columnCount(); ++i) {
        const QString& base = table.info(i).baseTable;
        if (base.isEmpty())
            continue;
        if (fromMetadata.isEmpty())
            fromMetadata = base;
        else if (base.compare(fromMetadata, Qt::CaseInsensitive) != 0)
            oneTable = false;
    }
    if (!oneTable)
        return;
    if (fromMetadata.isEmpty()) {
        // With no metadata, the table name is parsed from the source, and whether it was written
        // quoted is kept.
        const TableReference reference = TableReference::fromSource(source, true);
        table_ = reference.name;
        tableQuoted_ = reference.quoted;
    } else {
        table_ = fromMetadata;
        tableQuoted_ = true;
    }
    if (table_.isEmpty())
        return;
    for (int i = 0; i < table.columnCount(); ++i) {
        const ColumnInfo& info = table.info(i);
        // Without metadata, every column is taken to be a base column under its own name.
        if (fromMetadata.isEmpty())
            baseNames_.push_back(info.name);
        else if (info.baseTable.isEmpty())
            baseNames_.emplace_back(); // a computed column: never written
        else
            baseNames_.push_back(info.baseColumn.isEmpty() ? info.name : info.baseColumn);
    }
}

QString BaseTableWriter::tableSql(const Driver& driver) const
{
    return TableReference { table_, tableQuoted_ }.sql(driver);
}

void BaseTableWriter::requireTable() const
{
    if (table_.isEmpty())
        throw Error(Error::NotUpdatable,
            QStringLiteral("Current Recordset does not support updating: its rows do not "
                           "come from a single table."));
}

void BaseTableWriter::resolveKey(Driver& driver)
{
    // The key is looked up only once per prepare, because clear resets keyResolved_.
    if (keyResolved_)
        return;
    keyColumns_.clear();
    const QStringList keyNames = driver.primaryKeyColumns(table_);
    for (const QString& keyName : keyNames) {
        int found = -1;
        // If two recordset columns share a key's name, the later one is used.
        for (size_t i = 0; i < baseNames_.size(); ++i) {
            if (baseNames_[i].compare(keyName, Qt::CaseInsensitive) == 0)
                found = int(i);
        }
        // One key column missing from the recordset makes the whole primary key unusable, so the
        // partial list is dropped.
        if (found < 0) {
            keyColumns_.clear();
            break;
        }
        keyColumns_.push_back(found);
    }
    // Without a usable primary key the row is located by all of its columns.
    if (keyColumns_.empty()) {
        for (size_t i = 0; i < baseNames_.size(); ++i) {
            if (!baseNames_[i].isEmpty())
                keyColumns_.push_back(int(i));
        }
    }
    keyResolved_ = true;
}

QString BaseTableWriter::whereClause(
    Driver& driver, const OriginalValue& original, QVariantList& params) const
{
    QStringList terms;
    for (int column : keyColumns_) {
        const QString name = driver.quoteIdentifier(baseNames_[size_t(column)]);
        const QVariant value = original(column);
        // NULL equals nothing in SQL, so a null original needs IS NULL; it binds no parameter,
        // which keeps params in step with the '?' marks.
        if (value.isNull()) {
            terms.append(name + QLatin1String(" IS NULL"));
        } else {
            terms.append(name + QLatin1String(" = ?"));
            params.append(value);
        }
    }
    return QLatin1String(" WHERE ") + terms.join(QLatin1String(" AND "));
}

BaseTableWriter::ColumnValues BaseTableWriter::insert(Driver& driver, const ColumnValues& values)
{
    requireTable();
    std::vector<int> columns;
    QVariantList params;
    for (const auto& [column, value] : values) {
        // Columns outside the table, whether computed or past the end of baseNames_, are skipped
        // without error.
        if (!belongsToTable(column))
            continue;
        columns.push_back(column);
        params.append(value);
    }
    // Rows appended one after another set the same columns: the text is built once.
    if (insertSql_.isEmpty() || columns != insertColumns_) {
        // insertText also rebuilds returnedColumns_, which maps the cursor's result columns back
        // to recordset columns by position.
        insertColumns_ = columns;
        insertSql_ = insertText(driver, columns);
    }

    // The new row comes back as the database stored it, auto-numbered key included.
    auto cursor = driver.query(insertSql_, params);
    ColumnValues stored;
    // Only the first returned row is read; if the cursor gives none, the result is an empty list.
    if (cursor->next()) {
        for (size_t i = 0; i < returnedColumns_.size(); ++i)
            stored.emplace_back(returnedColumns_[i], cursor->value(int(i)));
    }
    return stored;
}

QString BaseTableWriter::insertText(const Driver& driver, const std::vector<int>& columns)
{
    QStringList names;
    QStringList marks;
    for (int column : columns) {
        names.append(driver.quoteIdentifier(baseNames_[size_t(column)]));
        marks.append(QStringLiteral("?"));
    }
    QStringList returned;
    returnedColumns_.clear();
    for (size_t i = 0; i < baseNames_.size(); ++i) {
        if (baseNames_[i].isEmpty())
            continue;
        returned.append(driver.quoteIdentifier(baseNames_[i]));
        returnedColumns_.push_back(int(i));
    }
    QString sql = QLatin1String("INSERT INTO ") + tableSql(driver);
    // An insert that sets no column still adds a row, filled with the table's defaults.
    if (names.isEmpty())
        sql += QLatin1String(" DEFAULT VALUES");
    else
        sql += QLatin1String(" (") + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (")
            + marks.join(QLatin1String(", ")) + QLatin1Char(')');
    // RETURNING lists every base column, so defaults and generated keys come back as well as the
    // values sent.
    return sql + QLatin1String(" RETURNING ") + returned.join(QLatin1String(", "));
}

void BaseTableWriter::update(
    Driver& driver, const ColumnValues& changes, const OriginalValue& original)
{
    requireTable();
    resolveKey(driver);
    QStringList assignments;
    QVariantList params;
    for (const auto& [column, value] : changes) {
        if (!belongsToTable(column))
            continue;
        assignments.append(
            driver.quoteIdentifier(baseNames_[size_t(column)]) + QLatin1String(" = ?"));
        params.append(value);
    }
    // Changes that touch only computed columns run no statement, so they cannot fail with a
    // missing row.
    if (assignments.isEmpty())
        return;
    // params holds the SET values first and the WHERE values after, matching the order of the '?'
    // marks in the text.
    const QString sql = QLatin1String("UPDATE ") + tableSql(driver) + QLatin1String(" SET ")
        + assignments.join(QLatin1String(", ")) + whereClause(driver, original, params);
    // Zero rows affected means no row still has the original key values.
    if (driver.execute(sql, params) == 0)
        throw Error(RowNotFound,
            QStringLiteral("Row cannot be located for updating. Some values may have been "
                           "changed since it was last read."));
}

void BaseTableWriter::remove(Driver& driver, const OriginalValue& original)
{
    requireTable();
    resolveKey(driver);
    QVariantList params;
    const QString sql
        = QLatin1String("DELETE FROM ") + tableSql(driver) + whereClause(driver, original, params);
    // As with update, zero rows affected means the located row no longer matches.
    if (driver.execute(sql, params) == 0)
        throw Error(RowNotFound,
            QStringLiteral("Row cannot be located for deletion. It may have been deleted "
                           "or changed since it was last read."));
}

} // namespace rec
