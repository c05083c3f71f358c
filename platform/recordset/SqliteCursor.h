// Reads the rows of one SQLite statement. The first row is stepped when the cursor
// is made, so that columns without a declared type take the kind of their first value.
#pragma once

#include "Driver.h"

#include <QList>

struct sqlite3;
struct sqlite3_stmt;

namespace rec {

class SqliteStatementCache;

class SqliteCursor : public ResultCursor
{
public:
    // Takes a statement acquired from cache, already bound; gives it back when destroyed.
    SqliteCursor(sqlite3* db, SqliteStatementCache& cache, sqlite3_stmt* statement);
    ~SqliteCursor() override;

    int columnCount() const override { return int(columns_.size()); }
    const ColumnInfo& column(int index) const override { return columns_.at(index); }
    bool next() override;
    bool isNull(int column) const override;
    qint64 integer(int column) const override;
    double real(int column) const override;
    QByteArrayView text(int column) const override;
    std::optional<qint64> integerOrNull(int column) const override;
    std::optional<double> realOrNull(int column) const override;
    std::optional<QByteArrayView> textOrNull(int column) const override;
    QVariant value(int column) const override;

private:
    bool step();
    void describeColumns();

    sqlite3* db_;
    SqliteStatementCache& cache_;
    sqlite3_stmt* statement_;
    QList<ColumnInfo> columns_;
    bool firstRowPending_ = false;
    bool done_ = false;
};

} // namespace rec
