#include "DiscRecorder.h"

#include "DiscRows.h"
#include "TitleRegistry.h"
#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "recordset/Enums.h"
#include "recordset/Error.h"
#include "startup/LibrarySchema.h"

#include <QThread>

namespace {

// Pause between two tries, so that a server engine that refuses at once is not
// asked again in a tight loop while the other program finishes.
constexpr unsigned long RetryPauseMs = 100;

// Restores the connection's isolation level however the transaction ends.
class IsolationScope
{
public:
    IsolationScope(rec::Connection& connection, int level)
        : connection_(connection)
        , previous_(connection.IsolationLevel())
    {
        connection_.setIsolationLevel(level);
    }
    ~IsolationScope() { connection_.setIsolationLevel(previous_); }
    IsolationScope(const IsolationScope&) = delete;
    IsolationScope& operator=(const IsolationScope&) = delete;

private:
    rec::Connection& connection_;
    int previous_;
};

} // namespace

DiscRecorder::DiscRecorder(rec::Connection& connection)
    : connection_(connection)
{ }

DiscRecorder::Outcome DiscRecorder::record(
    const QString& title, const DiscEntries& entries, const KeepWaiting& keepWaiting)
{
    for (;;) {
        try {
            return recordOnce(title, entries);
        } catch (const rec::Error& error) {
            if (error.number() != rec::Error::LockTimeout)
                throw;
        }
        if (!keepWaiting())
            return Outcome::GaveUpWaiting;
        QThread::msleep(RetryPauseMs);
    }
}

DiscRecorder::Outcome DiscRecorder::recordOnce(const QString& title, const DiscEntries& entries)
{
    // Serializable makes the title check and the title row one step: SQLite takes
    // its write lock before the check, a server engine refuses the later of two
    // programs that checked the same title at once, which then tries again.
    const IsolationScope serializable(connection_, rec::XactSerializable);
    connection_.BeginTrans();
    try {
        if (TitleRegistry::TitleExists(connection_, title)) {
            connection_.RollbackTrans();
            return Outcome::TitleTaken;
        }
        const qint64 discKey = TitleRegistry::registerTitle(connection_, title);
        std::vector<qint64> rowKeys
            = connection_.driver().insertRows(QLatin1String(LibrarySchema::SoftwaresTable),
                DiscRows(discKey, entries), QLatin1String(LibrarySchema::SoftwareKeyColumn));
        connection_.CommitTrans();
        discKey_ = discKey;
        rowKeys_ = std::move(rowKeys);
        return Outcome::Recorded;
    } catch (const rec::Error&) {
        rollBackQuietly();
        throw;
    }
}

void DiscRecorder::rollBackQuietly()
{
    try {
        if (connection_.inTransaction())
            connection_.RollbackTrans();
    } catch (const rec::Error&) {
        // The engine drops an uncommitted transaction with the session anyway.
    }
}
