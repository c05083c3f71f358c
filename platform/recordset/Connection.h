// One session with a library database. The connection text chooses the way in:
// "DSN=name;..." or "Driver=...;..." go through unixODBC, "Data Source=file"
// (optionally with "Provider=SQLite;") opens a SQLite file directly.
//
// A connection held through a std::shared_ptr is shared by the recordsets opened
// on it: it lives until its last holder lets go. One owned otherwise (a member,
// a local) must outlive the recordsets opened on it.
#pragma once

#include "Enums.h"

#include <QString>
#include <QVariantList>
#include <memory>

namespace rec {

class Driver;

class Connection : public std::enable_shared_from_this<Connection>
{
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    // A connection opened on one thread can be handed to another (ReadAhead).
    Connection(Connection&&) noexcept;
    Connection& operator=(Connection&&) noexcept;

    // An empty connectionString argument opens with ConnectionString().
    void Open(const QString& connectionString = {}, const QString& user = {},
        const QString& password = {}, long options = -1);
    void Close();
    int State() const;

    int Mode() const { return mode_; }
    void setMode(int mode); // only while closed
    int CursorLocation() const { return cursorLocation_; }
    void setCursorLocation(int location) { cursorLocation_ = location; }
    // Level of the transactions BeginTrans starts from now on (IsolationLevel).
    int IsolationLevel() const { return isolationLevel_; }
    void setIsolationLevel(int level) { isolationLevel_ = level; }
    const QString& ConnectionString() const { return connectionString_; }
    void setConnectionString(const QString& text);

    // Runs a statement with bound parameters (one '?' per value); returns the
    // number of rows affected.
    long Execute(const QString& sql, const QVariantList& params = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const { return transactionDepth_ > 0; }

    // The open engine session; throws Error when closed.
    Driver& driver();

private:
    QString connectionString_;
    int mode_ = ModeUnknown;
    int cursorLocation_ = UseServer;
    int isolationLevel_ = XactReadCommitted;
    int transactionDepth_ = 0;
    std::unique_ptr<Driver> driver_;
};

} // namespace rec
