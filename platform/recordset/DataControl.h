// A non-visual data control: one connection, a record source and the recordset
// read from it. Refresh (re)opens the recordset from the record source.
#pragma once

#include "Connection.h"
#include "Recordset.h"

namespace rec {

class ReadAhead;

class DataControl
{
public:
    DataControl() = default;
    void setConnectionString(const QString& text) { connectionString_ = text; }
    const QString& ConnectionString() const { return connectionString_; }
    void setRecordSource(const QString& source) { recordSource_ = source; }
    const QString& RecordSource() const { return recordSource_; }
    void setCursorType(int type) { cursorType_ = type; }
    void setLockType(int type) { lockType_ = type; }

    // Opens the connection on first use (client-side cursor), then re-reads the
    // record source into Recordset(); filter and sort start afresh.
    void Refresh();
    // The first Refresh, with the session and rows of a read ahead of this
    // control's connection text and record source; the connection must be closed
    // and in the default mode, and keeps its cursor location and isolation level.
    // Raises what the read met, as Refresh would.
    void Refresh(ReadAhead& ahead);
    // True when Refresh(ahead) can take those rows: the same connection text and
    // record source, and this control's connection closed and in the default mode.
    bool canTake(const ReadAhead& ahead) const;
    Connection& connection() { return connection_; }
    Recordset& recordset() { return recordset_; }

private:
    QString connectionString_;
    QString recordSource_;
    int cursorType_ = OpenStatic;
    int lockType_ = LockOptimistic;
    Connection connection_;
    Recordset recordset_;
};

} // namespace rec
