// Prepared SQLite statements kept by their SQL text, so that a statement run many
// times (one INSERT per appended row) is compiled once. A statement is lent out
// while a caller steps through it and comes back reset.
#pragma once

#include <QByteArray>
#include <QHash>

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

private:
    struct Entry
    {
        sqlite3_stmt* statement = nullptr;
        bool lent = false;
    };
    static constexpr qsizetype MaxEntries = 64;
    sqlite3* db_;
    QHash<QByteArray, Entry> entries_;
};

} // namespace rec
