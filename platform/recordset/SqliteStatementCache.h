// Prepared SQLite statements kept by their SQL text, so that a statement run many
// times (one INSERT per appended row) is compiled once. A statement is lent out
// while a caller steps through it and comes back reset.
#pragma once

#include "Driver.h"

#include <QByteArray>
#include <QHash>
#include <QList>

struct sqlite3;
struct sqlite3_stmt;

namespace rec {

class SqliteStatementCache
{
public:
    explicit SqliteStatementCache(sqlite3* db)
        : db_(db)
    { }
    ~SqliteStatementCache();
    SqliteStatementCache(const SqliteStatementCache&) = delete;
    SqliteStatementCache& operator=(const SqliteStatementCache&) = delete;

    // A ready statement for the first statement of sql; *tail receives the offset of
    // the text after it. Throws Error on a syntax error.
    sqlite3_stmt* acquire(const QByteArray& sql, qsizetype* tail = nullptr);
    // Resets the statement and keeps it for the next acquire of the same text.
    void release(sqlite3_stmt* statement);

    // Column descriptions worked out for a kept statement, so that a statement run
    // once per appended row is described once; null when none were remembered or
    // the schema changed since.
    const QList<ColumnInfo>* columnsOf(sqlite3_stmt* statement) const;
    void rememberColumns(sqlite3_stmt* statement, const QList<ColumnInfo>& columns);

private:
    struct Entry
    {
        sqlite3_stmt* statement = nullptr;
        bool lent = false;
    };
    static constexpr qsizetype MaxEntries = 64;
    sqlite3* db_;
    void finalize(sqlite3_stmt* statement);

    QHash<QByteArray, Entry> entries_;
    struct Described
    {
        QList<ColumnInfo> columns;
        int reprepares = 0; // the engine recompiles a statement when the schema changed
    };
    QHash<sqlite3_stmt*, Described> columns_;
};

} // namespace rec
