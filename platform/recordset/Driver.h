// The seam between the record-access layer and a database engine. A Driver is
// one session with an engine (SQLite opened directly, or any ODBC data source);
// a ResultCursor reads one result row by row. Connection picks the driver from
// the connection text; Recordset only ever talks to these two interfaces.
#pragma once

#include "Enums.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

namespace rec {

class RowSource;

// True for a bare word (a letter or '_', then letters, digits or '_'): such a name
// goes into a statement as written, so engines that fold unquoted names find what
// was created unquoted.
bool isPlainIdentifier(const QString& name);

struct ColumnInfo
{
    QString name;
    int type = 0; // DataType code
    long definedSize = 0; // characters for text, bytes otherwise
    QString baseTable; // empty when the engine cannot tell
    QString baseColumn;
    bool autoIncrement = false;
    bool nullable = true;
};

class ResultCursor
{
public:
    virtual ~ResultCursor() = default;
    virtual int columnCount() const = 0;
    virtual const ColumnInfo& column(int index) const = 0;
    // Steps to the next row; false once past the last one.
    virtual bool next() = 0;
    virtual bool isNull(int column) const = 0;
    virtual qint64 integer(int column) const = 0;
    virtual double real(int column) const = 0;
    // UTF-8 text of the cell; valid until the next call of next().
    virtual QByteArrayView text(int column) const = 0;
    // The same, with nothing for NULL: one call where isNull and the getter take two.
    virtual std::optional<qint64> integerOrNull(int column) const;
    virtual std::optional<double> realOrNull(int column) const;
    virtual std::optional<QByteArrayView> textOrNull(int column) const;
    // The cell as a variant of the column's natural kind (null variant for NULL).
    virtual QVariant value(int column) const = 0;
};

class Driver
{
public:
    virtual ~Driver() = default;
    virtual std::unique_ptr<ResultCursor> query(const QString& sql, const QVariantList& params) = 0;
    // Runs a statement that returns no rows; the result is the number of rows affected.
    virtual long execute(const QString& sql, const QVariantList& params) = 0;
    // A level the engine cannot give is raised to the next stricter one it has.
    virtual void beginTransaction(int isolationLevel = XactReadCommitted) = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    // Inserts every row into table and returns the value of keyColumn the engine
    // gave each row, in row order. Runs in the caller's transaction when one is
    // open; a failure raises Error, and what this call wrote goes with that
    // transaction's rollback. SQLite steps one prepared statement per row, or
    // inside a transaction many rows to a statement; ODBC sends the rows in
    // multi-row statements, not one round trip per row.
    virtual std::vector<qint64> insertRows(
        const QString& table, const RowSource& rows, const QString& keyColumn)
        = 0;
    // Names of the primary key columns of a table, in key order (empty if none).
    virtual QStringList primaryKeyColumns(const QString& table) = 0;
    // About how many rows the table holds (tableSql as nameInStatement gives it),
    // to set storage aside for reading them all: a few too many or too few only
    // cost memory or time. The count itself unless the engine knows a quicker
    // figure; raises Error when the table cannot be read.
    virtual qint64 rowCountHint(const QString& tableSql);
    // How long a statement waits for another session's lock before it fails with
    // Error LockTimeout; returns the wait that was in force. Engines that refuse
    // at once, or wait under their own settings, ignore it.
    virtual int setLockWait(int milliseconds) { return milliseconds; }
    // Identifier quoted for this engine (double quotes, inner ones doubled).
    virtual QString quoteIdentifier(const QString& name) const;
    // A table or column name for a statement: a plain identifier as written,
    // anything else quoted.
    QString nameInStatement(const QString& name) const;

protected:
    // "INSERT INTO table (columns) VALUES (?, ...), ... RETURNING keyColumn" for
    // rowCount rows.
    QString insertStatement(const QString& table, const QStringList& columns,
        const QString& keyColumn, qsizetype rowCount) const;
};

} // namespace rec
