#include "SqliteDriver.h"

#include <utility>

#include "Error.h"
#include "RowSource.h"
#include "SqliteCursor.h"
#include "SqliteError.h"
#include "SqliteStatementCache.h"
#include "Utf8Buffer.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTime>
#include <algorithm>
#include <limits>
#include <sqlite3.h>

namespace rec {

namespace {

constexpr int BusyTimeoutMs = 5000;

// Gives a statement back to the cache however the caller leaves.
class StatementLoan
{
public:
    StatementLoan(SqliteStatementCache& cache, sqlite3_stmt* statement)
        : cache_(cache)
        , statement_(statement)
    { }
    ~StatementLoan() { cache_.release(statement_); }
    StatementLoan(const StatementLoan&) = delete;
    StatementLoan& operator=(const StatementLoan&) = delete;

private:
    SqliteStatementCache& cache_;
    sqlite3_stmt* statement_;
};

class SqliteDriver : public Driver
{
public:
    explicit SqliteDriver(sqlite3* db)
        : db_(db)
        , cache_(std::make_unique<SqliteStatementCache>(db))
    { }
    ~SqliteDriver() override
    {
        cache_.reset();
        sqlite3_close_v2(db_);
    }

    std::unique_ptr<ResultCursor> query(const QString& sql, const QVariantList& params) override
    {
        const QByteArray text = sql.toUtf8();
        qsizetype tail = 0;
        sqlite3_stmt* statement = cache_->acquire(text, &tail);
        if (!statement)
            throw Error(Error::ProviderError, QStringLiteral("The statement text is empty."));
        bindOrRelease(statement, params);
        return std::make_unique<SqliteCursor>(db_, *cache_, statement);
    }

    long execute(const QString& sql, const QVariantList& params) override
    {
        const QByteArray text = sql.toUtf8();
        qsizetype offset = 0;
        long changes = 0;
        // Several statements separated by ';' run one after the other; the
        // parameters belong to the first.
        bool first = true;
        while (offset < text.size()) {
            const QByteArray rest = offset == 0 ? text : text.mid(offset);
            qsizetype tail = 0;
            sqlite3_stmt* statement = cache_->acquire(rest, &tail);
            offset += tail;
            if (!statement)
                break;
            bindOrRelease(statement, first ? params : QVariantList {});
            first = false;
            int rc;
            while ((rc = sqlite3_step(statement)) == SQLITE_ROW) { }
            if (rc != SQLITE_DONE) {
                const Error failure = sqliteError(db_);
                cache_->release(statement);
                throw failure;
            }
            changes = sqlite3_changes(db_);
            cache_->release(statement);
        }
        return changes;
    }

    // Every SQLite transaction is serializable; IMMEDIATE also takes the write
    // lock at once, so one that reads before it writes is never overtaken.
    void beginTransaction(int isolationLevel) override
    {
        execute(isolationLevel >= XactSerializable ? QStringLiteral("BEGIN IMMEDIATE")
                                                   : QStringLiteral("BEGIN"),
            {});
    }
    void commit() override { execute(QStringLiteral("COMMIT"), {}); }
    void rollback() override { execute(QStringLiteral("ROLLBACK"), {}); }

    std::vector<qint64> insertRows(
        const QString& table, const RowSource& rows, const QString& keyColumn) override
    {
        const bool keyIsRowId = isRowIdAlias(table, keyColumn);
        const qsizetype count = rows.rowCount();
        std::vector<qint64> keys;
        keys.reserve(size_t(count));
        // Inside a transaction, which holds the write lock from the first row on,
        // the first row gets its row id from the engine and the rest the ones the
        // engine would give them (each one more than the one before), written many
        // rows to a statement: a table whose key counts up updates its counter once
        // per statement instead of once per row.
        if (keyIsRowId && !sqlite3_get_autocommit(db_)
            && !rows.columns().contains(keyColumn, Qt::CaseInsensitive)) {
            insertOneByOne(table, rows, keyColumn, true, std::min<qsizetype>(count, 1), keys);
            if (!keys.empty() && count - 1 <= std::numeric_limits<qint64>::max() - keys.back())
                insertNumbered(table, rows, keyColumn, keys);
        }
        insertOneByOne(table, rows, keyColumn, keyIsRowId, count, keys);
        return keys;
    }

    QStringList primaryKeyColumns(const QString& table) override
    {
        auto cursor = query(QStringLiteral("SELECT name FROM pragma_table_info(?) WHERE pk > 0 "
                                           "ORDER BY pk"),
            { table });
        QStringList names;
        while (cursor->next())
            names.append(QString::fromUtf8(cursor->text(0)));
        return names;
    }

    // The span of the row ids, from the ends of the table's tree instead of a
    // walk over every page; a row takes at least a few bytes of the file, which
    // bounds a span of rows numbered far apart. Anything else is counted.
    qint64 rowCountHint(const QString& tableSql) override
    {
        constexpr int SmallestRowBytes = 4;
        try {
            // Each end alone, as SQLite finds a lone max() or min() without a scan.
            const QString from = QStringLiteral(" FROM ") + tableSql + QLatin1Char(')');
            auto span = query(QStringLiteral("SELECT (SELECT max(rowid)") + from
                    + QStringLiteral(" - (SELECT min(rowid)") + from
                    + QStringLiteral(" + 1, page_count * page_size FROM pragma_page_count(), "
                                     "pragma_page_size()"),
                {});
            // No span: an empty table, or a view (whose row ids are null).
            if (span->next() && !span->isNull(0))
                return std::min(span->integer(0), span->integer(1) / SmallestRowBytes);
        } catch (const Error&) {
            // Not a table with row ids.
        }
        return Driver::rowCountHint(tableSql);
    }

    int setLockWait(int milliseconds) override
    {
        sqlite3_busy_timeout(db_, milliseconds);
        return std::exchange(lockWaitMs_, milliseconds);
    }

private:
    // Rows from keys.size() up to until, one statement each, their keys appended.
    void insertOneByOne(const QString& table, const RowSource& rows, const QString& keyColumn,
        bool keyIsRowId, qsizetype until, std::vector<qint64>& keys)
    {
        if (qsizetype(keys.size()) >= until)
            return;
        // The row id comes back from every insert for free; a RETURNING clause
        // makes the engine buffer each row and costs about half as much again.
        const QStringList& columns = rows.columns();
        sqlite3_stmt* statement
            = cache_->acquire(insertSql(table, columns, keyColumn, 1, !keyIsRowId));
        const StatementLoan loan(*cache_, statement);
        const int columnCount = int(columns.size());
        for (qsizetype row = qsizetype(keys.size()); row < until; ++row) {
            for (int column = 0; column < columnCount; ++column)
                bindValue(statement, column + 1, rows.value(row, column));
            int rc = sqlite3_step(statement);
            if (!keyIsRowId && rc == SQLITE_ROW) {
                keys.push_back(sqlite3_column_int64(statement, 0));
                rc = sqlite3_step(statement);
            } else if (keyIsRowId && rc == SQLITE_DONE) {
                keys.push_back(sqlite3_last_insert_rowid(db_));
            }
            if (rc != SQLITE_DONE || keys.size() != size_t(row + 1))
                throw sqliteError(db_);
            sqlite3_reset(statement);
        }
    }

    // The insert of rowCount rows, with a RETURNING clause for the key or without.
    QByteArray insertSql(const QString& table, const QStringList& columns, const QString& keyColumn,
        qsizetype rowCount, bool returnKey) const
    {
        QString sql = insertStatement(table, columns, keyColumn, rowCount);
        if (!returnKey)
            sql.truncate(sql.lastIndexOf(QLatin1String(" RETURNING ")));
        return sql.toUtf8();
    }

    // The rows after the last key (there is one at least), each numbered one more
    // than the row before it, many to a statement.
    void insertNumbered(const QString& table, const RowSource& rows, const QString& keyColumn,
        std::vector<qint64>& keys)
    {
        constexpr qsizetype MostRowsPerStatement = 64;
        const QStringList columns = QStringList { keyColumn } + rows.columns();
        const qsizetype perStatement = std::clamp<qsizetype>(
            sqlite3_limit(db_, SQLITE_LIMIT_VARIABLE_NUMBER, -1) / columns.size(), 1,
            MostRowsPerStatement);
        const qsizetype count = rows.rowCount();
        const qint64 keyOfRowZero = keys.back() - qint64(keys.size() - 1);
        while (qsizetype(keys.size()) < count) {
            const qsizetype batch = std::min(perStatement, count - qsizetype(keys.size()));
            sqlite3_stmt* statement
                = cache_->acquire(insertSql(table, columns, keyColumn, batch, false));
            const StatementLoan loan(*cache_, statement);
            // Texts are bound where they are kept, without a copy, until the
            // statement has run; the statement lets go of them before they go.
            std::vector<Utf8Buffer> texts(size_t(batch * columns.size()) + 1);
            const auto unbind = qScopeGuard([statement] { sqlite3_clear_bindings(statement); });
            // The same statement runs again while whole batches remain.
            do {
                const qsizetype first = qsizetype(keys.size());
                int parameter = 0;
                for (qsizetype row = first; row < first + batch; ++row) {
                    bindValue(statement, ++parameter, qlonglong(keyOfRowZero + row));
                    for (int column = 1; column < columns.size(); ++column) {
                        ++parameter;
                        if (const QString* text = rows.text(row, column - 1))
                            bindKeptText(statement, parameter, *text, texts[size_t(parameter)]);
                        else
                            bindKeptValue(statement, parameter, rows.value(row, column - 1),
                                texts[size_t(parameter)]);
                    }
                }
                if (sqlite3_step(statement) != SQLITE_DONE)
                    throw sqliteError(db_);
                sqlite3_reset(statement);
                for (qsizetype row = first; row < first + batch; ++row)
                    keys.push_back(keyOfRowZero + row);
            } while (count - qsizetype(keys.size()) >= batch);
        }
    }

    // True when column is the table's INTEGER PRIMARY KEY, which SQLite keeps as
    // the row id itself (a table without row ids has none).
    bool isRowIdAlias(const QString& table, const QString& column)
    {
        const QByteArray tableName = table.toUtf8();
        const char* declaredType = nullptr;
        int primaryKey = 0;
        if (sqlite3_table_column_metadata(db_, nullptr, tableName.constData(),
                column.toUtf8().constData(), &declaredType, nullptr, nullptr, &primaryKey, nullptr)
                != SQLITE_OK
            || !primaryKey || !declaredType || sqlite3_stricmp(declaredType, "INTEGER") != 0)
            return false;
        return sqlite3_table_column_metadata(db_, nullptr, tableName.constData(), "rowid", nullptr,
                   nullptr, nullptr, nullptr, nullptr)
            == SQLITE_OK
            && primaryKeyColumns(table).size() == 1;
    }

    void bindOrRelease(sqlite3_stmt* statement, const QVariantList& params)
    {
        try {
            bind(statement, params);
        } catch (...) {
            cache_->release(statement);
            throw;
        }
    }

    void bind(sqlite3_stmt* statement, const QVariantList& params)
    {
        const int expected = sqlite3_bind_parameter_count(statement);
        if (expected != params.size())
            throw Error(Error::BadArgument,
                QStringLiteral("The statement expects %1 parameter(s) but %2 were given.")
                    .arg(expected)
                    .arg(params.size()));
        for (int i = 0; i < params.size(); ++i)
            bindValue(statement, i + 1, params.at(i));
    }

    void bindValue(sqlite3_stmt* statement, int index, const QVariant& value)
    {
        int rc = SQLITE_OK;
        if (value.isNull()) {
            rc = sqlite3_bind_null(statement, index);
        } else {
            switch (value.typeId()) {
            case QMetaType::Bool:
                rc = sqlite3_bind_int(statement, index, value.toBool() ? 1 : 0);
                break;
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::Long:
            case QMetaType::LongLong:
            case QMetaType::Short:
            case QMetaType::Char:
            case QMetaType::SChar:
            case QMetaType::UChar:
            case QMetaType::UShort:
            case QMetaType::ULong:
            case QMetaType::ULongLong:
                rc = sqlite3_bind_int64(statement, index, value.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, index, value.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = value.toByteArray();
                rc = sqlite3_bind_blob64(statement, index, bytes.constData(),
                    sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            case QMetaType::QDate:
                rc = bindText(statement, index, value.toDate().toString(Qt::ISODate));
                break;
            case QMetaType::QTime:
                rc = bindText(
                    statement, index, value.toTime().toString(QStringLiteral("HH:mm:ss")));
                break;
            case QMetaType::QDateTime:
                rc = bindText(statement, index,
                    value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                break;
            default:
                rc = bindText(statement, index, value.toString());
                break;
            }
        }
        if (rc != SQLITE_OK)
            throw sqliteError(db_);
    }

    // As bindValue; a text is bound from `kept`, which must hold it until the
    // statement has run or its bindings are cleared.
    void bindKeptValue(sqlite3_stmt* statement, int index, const QVariant& value, Utf8Buffer& kept)
    {
        if (const QString* text = stringIn(value))
            bindKeptText(statement, index, *text, kept);
        else
            bindValue(statement, index, value);
    }

    void bindKeptText(sqlite3_stmt* statement, int index, const QString& text, Utf8Buffer& kept)
    {
        const QByteArrayView bytes = kept.encode(text);
        if (sqlite3_bind_text64(statement, index, bytes.data(), sqlite3_uint64(bytes.size()),
                SQLITE_STATIC, SQLITE_UTF8)
            != SQLITE_OK)
            throw sqliteError(db_);
    }

    static int bindText(sqlite3_stmt* statement, int index, const QString& text)
    {
        const QByteArray bytes = text.toUtf8();
        return sqlite3_bind_text64(statement, index, bytes.constData(),
            sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
    }

    sqlite3* db_;
    int lockWaitMs_ = BusyTimeoutMs;
    std::unique_ptr<SqliteStatementCache> cache_;
};

} // namespace

std::unique_ptr<Driver> openSqliteDriver(const QString& file, bool readOnly)
{
    if (!QFileInfo(file).isFile())
        throw Error(Error::ProviderError, QStringLiteral("Could not find file '%1'.").arg(file));
    sqlite3* db = nullptr;
    const int access = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int rc
        = sqlite3_open_v2(file.toUtf8().constData(), &db, access | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        const QString message
            = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db);
        throw Error(Error::ProviderError,
            QStringLiteral("Cannot open the database file '%1': %2").arg(file, message));
    }
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    sqlite3_extended_result_codes(db, 1);
    return std::make_unique<SqliteDriver>(db);
}

} // namespace rec
