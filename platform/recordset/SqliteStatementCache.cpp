#include "SqliteStatementCache.h"

#include "Error.h"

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
        sqlite3_finalize(statement);
        throw Error(Error::ProviderError, QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    const qsizetype consumed = rest ? rest - sql.constData() : sql.size();
    if (tail)
        *tail = consumed;
    if (!statement)
        return nullptr; // only blanks or comments
    // Only whole single statements are worth keeping; a nested use of a text that is
    // already lent gets a private copy, finalised on release.
    if (consumed == sql.size() && found == entries_.end()) {
        if (entries_.size() >= MaxEntries) {
            for (auto it = entries_.begin(); it != entries_.end();) {
                if (it->lent) {
                    ++it;
                } else {
                    sqlite3_finalize(it->statement);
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
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    for (Entry& entry : entries_) {
        if (entry.statement == statement) {
            entry.lent = false;
            return;
        }
    }
    sqlite3_finalize(statement);
}

} // namespace rec
