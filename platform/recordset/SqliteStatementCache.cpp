/*
 * Keeps prepared statements keyed by their SQL text and lends each to one caller at a time.
 * acquire lends an idle kept statement or prepares a new one, and release resets what comes back
 * and either marks it idle again or finalises a private copy. Column descriptions sit beside kept
 * statements and are dropped whenever their statement is finalised.
 */
#include "SqliteStatementCache.h"

#include "SqliteError.h"

#include <sqlite3.h>

namespace rec {

SqliteStatementCache::~SqliteStatementCache()
{
    for (const Entry& entry : std::as_const(entries_))
        sqlite3_finalize(entry.statement);
}

sqlite3_stmt* SqliteStatementCache::acquire(const QByteArray& sql, qsizetype* tail)
{
    auto found = entries_.find(sql);
    // A kept statement is always one whole statement, so the tail is the full text.
    if (found != entries_.end() && !found->lent) {
        found->lent = true;
        if (tail)
            *tail = sql.size();
        return found->statement;
    }
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    const int rc = sqlite3_prepare_v3(
        db_, sql.constData(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, &rest);
    if (rc != SQLITE_OK) {
        const Error failure = sqliteError(db_);
        sqlite3_finalize(statement);
        throw failure;
    }
    // rest points past the first statement: for "SELECT 1; SELECT 2" the offset is 9.
    const qsizetype consumed = rest ? rest - sql.constData() : sql.size();
    if (tail)
        *tail = consumed;
    if (!statement)
        return nullptr; // only blanks or comments
    // Only whole single statements are worth keeping; a nested use of a text that is
    // already lent gets a private copy, finalised on release.
    if (consumed == sql.size() && found == entries_.end()) {
        // When full, every idle entry is finalised; lent ones stay, so the table can hold more
        // than MaxEntries while many are out.
        if (entries_.size() >= MaxEntries) {
            for (auto it = entries_.begin(); it != entries_.end();) {
                if (it->lent) {
                    ++it;
                } else {
                    finalize(it->statement);
                    it = entries_.erase(it);
                }
            }
        }
        entries_.insert(sql, Entry { statement, true });
    }
    return statement;
}

void SqliteStatementCache::release(sqlite3_stmt* statement)
{
    if (!statement)
        return;
    // The reset comes first so the next caller starts before the first row, with every parameter
    // NULL.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (Entry& entry : entries_) {
        if (entry.statement == statement) {
            entry.lent = false;
            return;
        }
    }
    finalize(statement);
}

const QList<ColumnInfo>* SqliteStatementCache::columnsOf(sqlite3_stmt* statement) const
{
    const auto found = columns_.constFind(statement);
    // A reprepare count unlike the remembered one means the engine recompiled the statement, so
    // its columns may differ.
    if (found == columns_.cend()
        || found->reprepares != sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0))
        return nullptr;
    return &found->columns;
}

void SqliteStatementCache::rememberColumns(
    sqlite3_stmt* statement, const QList<ColumnInfo>& columns)
{
    // Only kept statements get descriptions, since a private copy is finalised on release.
    for (const Entry& entry : std::as_const(entries_)) {
        if (entry.statement == statement) {
            columns_.insert(statement,
                Described {
                    columns, sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0) });
            return;
        }
    }
}

void SqliteStatementCache::finalize(sqlite3_stmt* statement)
{
    columns_.remove(statement);
    sqlite3_finalize(statement);
}

} // namespace rec
