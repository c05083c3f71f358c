#include "OdbcDriver.h"

#include "OdbcCursor.h"
#include "OdbcDiagnostics.h"
#include "OdbcSession.h"
#include "OdbcStatement.h"
#include "OdbcText.h"
#include "RowSource.h"

#include <QRegularExpression>
#include <algorithm>
#include <sqlext.h>

namespace rec {

namespace {

// A multi-row insert holds at most this many rows and parameters: few round trips,
// statements every engine accepts (SQLite takes 32,766 parameters, PostgreSQL 65,535).
constexpr qsizetype MaxBatchRows = 1000;
constexpr qsizetype MaxParameters = 30000;

// A table as the catalog functions want it: schema and name apart, quotes gone.
struct TableName
{
    QString schema;
    QString name;
    bool quoted = false;
};

TableName splitTableName(const QString& table)
{
    TableName result;
    QString text = table.trimmed();
    if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'))) {
        result.name
            = text.mid(1, text.size() - 2).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        result.quoted = true;
        return result;
    }
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    if (dot > 0 && isPlainIdentifier(text.left(dot)) && isPlainIdentifier(text.mid(dot + 1))) {
        result.schema = text.left(dot);
        result.name = text.mid(dot + 1);
        return result;
    }
    result.name = text;
    return result;
}

class OdbcDriver : public Driver
{
public:
    explicit OdbcDriver(std::shared_ptr<OdbcSession> session)
        : session_(std::move(session))
    { }

    ~OdbcDriver() override
    {
        // An open transaction ends with the session unless it was committed.
        if (inTransaction_) {
            try {
                session_->endTransaction(false);
            } catch (const Error&) { }
        }
    }

    std::unique_ptr<ResultCursor> query(const QString& sql, const QVariantList& params) override
    {
        auto statement = std::make_unique<OdbcStatement>(session_);
        statement->execute(withRowsFromChanges(sql), params);
        return std::make_unique<OdbcCursor>(std::move(statement));
    }

    long execute(const QString& sql, const QVariantList& params) override
    {
        OdbcStatement statement(session_);
        statement.execute(sql, params);
        return statement.affectedRows();
    }

    void beginTransaction(int isolationLevel) override
    {
        if (inTransaction_)
            return;
        session_->setIsolation(isolationLevel);
        session_->setAutoCommit(false);
        inTransaction_ = true;
    }

    void commit() override { endTransaction(true); }
    void rollback() override { endTransaction(false); }

    std::vector<qint64> insertRows(
        const QString& table, const RowSource& rows, const QString& keyColumn) override
    {
        const QStringList& columns = rows.columns();
        const qsizetype columnCount = std::max<qsizetype>(columns.size(), 1);
        const qsizetype batch = std::clamp<qsizetype>(MaxParameters / columnCount, 1, MaxBatchRows);
        std::vector<qint64> keys;
        keys.reserve(size_t(rows.rowCount()));
        QString sql;
        qsizetype sqlRows = 0;
        QVariantList params;
        for (qsizetype first = 0; first < rows.rowCount(); first += batch) {
            const qsizetype count = std::min(batch, rows.rowCount() - first);
            if (count != sqlRows) {
                sql = insertStatement(table, columns, keyColumn, count);
                sqlRows = count;
            }
            params.clear();
            params.reserve(count * columns.size());
            for (qsizetype row = first; row < first + count; ++row) {
                for (int column = 0; column < columns.size(); ++column)
                    params.append(rows.value(row, column));
            }
            const auto returned = query(sql, params);
            const size_t batchStart = keys.size();
            while (returned->next())
                keys.push_back(returned->integer(0));
            if (keys.size() - batchStart != size_t(count))
                throw Error(Error::ProviderError,
                    QStringLiteral("The engine returned %1 key(s) for %2 inserted row(s).")
                        .arg(keys.size() - batchStart)
                        .arg(count));
            // An engine numbers the rows of one statement in the order of its VALUES
            // list, but need not return them in that order.
            std::sort(keys.begin() + qsizetype(batchStart), keys.end());
        }
        return keys;
    }

    QStringList primaryKeyColumns(const QString& table) override
    {
        const TableName name = splitTableName(table);
        QStringList keys = catalogKeys(name.schema, name.name);
        // Engines that fold unquoted names to lower case keep them so in the catalog.
        if (keys.isEmpty() && !name.quoted && name.name != name.name.toLower())
            keys = catalogKeys(name.schema.toLower(), name.name.toLower());
        if (keys.isEmpty())
            keys = autoIncrementColumn(name);
        return keys;
    }

private:
    // The SQLite driver hands back rows only from statements that open like a
    // query, which drops the rows of INSERT ... RETURNING. A common table
    // expression in front makes the change open like one without altering it.
    QString withRowsFromChanges(const QString& sql) const
    {
        static const QRegularExpression change(
            QStringLiteral("^\\s*(INSERT|UPDATE|DELETE|REPLACE)\\b"),
            QRegularExpression::CaseInsensitiveOption);
        if (session_->engineName().compare(QLatin1String("SQLite"), Qt::CaseInsensitive) != 0
            || !change.match(sql).hasMatch())
            return sql;
        return QStringLiteral("WITH zv_change AS (SELECT 1) ") + sql;
    }

    void endTransaction(bool commit)
    {
        if (!inTransaction_)
            return;
        // A refused commit leaves the transaction to be rolled back.
        session_->endTransaction(commit);
        inTransaction_ = false;
        session_->setAutoCommit(true);
    }

    QStringList catalogKeys(const QString& schema, const QString& table)
    {
        auto statement = std::make_unique<OdbcStatement>(session_);
        const SQLRETURN rc = SQLPrimaryKeysW(statement->handle(), nullptr, 0,
            schema.isEmpty() ? nullptr : odbcWide(schema), schema.isEmpty() ? 0 : SQL_NTS,
            odbcWide(table), SQL_NTS);
        statement->check(rc, QStringLiteral("read the primary key of %1").arg(table));
        OdbcCursor keys(std::move(statement));
        // Result columns: 4 is the column name, 5 its place in the key.
        QList<QPair<qint64, QString>> ordered;
        while (keys.next())
            ordered.append({ keys.integer(4), keys.value(3).toString() });
        std::sort(ordered.begin(), ordered.end());
        QStringList names;
        for (const auto& key : ordered)
            names << key.second;
        return names;
    }

    QStringList autoIncrementColumn(const TableName& table)
    {
        // A plain name goes into the statement as written, so that engines fold
        // its case as they did for the caller; anything else is quoted.
        QString target;
        if (!table.quoted && isPlainIdentifier(table.name))
            target = table.schema.isEmpty() ? table.name : table.schema + u'.' + table.name;
        else
            target = quoteIdentifier(table.name);
        auto cursor = query(QStringLiteral("SELECT * FROM %1 WHERE 1=0").arg(target), {});
        for (int i = 0; i < cursor->columnCount(); ++i) {
            if (cursor->column(i).autoIncrement)
                return { cursor->column(i).name };
        }
        return {};
    }

    std::shared_ptr<OdbcSession> session_;
    bool inTransaction_ = false;
};

} // namespace

std::unique_ptr<Driver> openOdbcDriver(
    const QString& connectionText, const QString& user, const QString& password)
{
    return std::make_unique<OdbcDriver>(OdbcSession::connect(connectionText, user, password));
}

} // namespace rec
