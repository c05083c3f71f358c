#include "DiscRecorder.h"

#include "DiscRows.h"
#include "TitleRegistry.h"
#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "recordset/Enums.h"
#include "recordset/Error.h"
#include "recordset/StorableText.h"
#include "startup/LibrarySchema.h"

#include <QThread>

namespace {

// While another program holds the library, the engine waits this long per try
// before the caller is asked again, so that the waiting is told and a Cancel
// heard within a fraction of a second, and the window repaints in between.
constexpr int LockWaitPerTryMs = 100;

// Pause between two tries, so that a server engine that refuses at once is not
// asked again in a tight loop while the other program finishes.
constexpr unsigned long RetryPauseMs = 100;

// Gives the engine the short wait per try while a disc is recorded.
class LockWaitScope
{
public:
    explicit LockWaitScope(rec::Driver& driver)
        : driver_(driver)
        , previous_(driver.setLockWait(LockWaitPerTryMs))
    { }
    ~LockWaitScope() { driver_.setLockWait(previous_); }
    LockWaitScope(const LockWaitScope&) = delete;
    LockWaitScope& operator=(const LockWaitScope&) = delete;

private:
    rec::Driver& driver_;
    int previous_;
};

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

void DiscRecorder::checkStorable(const QString& title, const DiscEntries& entries)
{
    const auto refuse = [](const QString& what, const QString& problem) {
        throw rec::Error(rec::Error::BadArgument,
            QStringLiteral("%1 cannot be stored: it %2.").arg(what, problem));
    };
    if (const QString problem = rec::StorableText::problem(title); !problem.isEmpty())
        refuse(QStringLiteral("The title"), problem);
    // The entries of one folder share its text, which is checked once.
    QString checkedFolder;
    for (const DiscEntry& entry : entries) {
        const QString name = entry.softwareName.toString();
        if (const QString problem = rec::StorableText::problem(name); !problem.isEmpty())
            refuse(QStringLiteral("The name \"%1\" in %2").arg(name, entry.folder), problem);
        if (entry.folder.constData() == checkedFolder.constData()
            && entry.folder.size() == checkedFolder.size())
            continue;
        if (const QString problem = rec::StorableText::problem(entry.folder); !problem.isEmpty())
            refuse(QStringLiteral("The folder \"%1\"").arg(entry.folder), problem);
        checkedFolder = entry.folder;
    }
}

DiscRecorder::Outcome DiscRecorder::record(
    const QString& title, const DiscEntries& entries, const KeepWaiting& keepWaiting)
{
    checkStorable(title, entries);
    const LockWaitScope shortWaits(connection_.driver());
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
        std::vector<qint64> entryKeys
            = connection_.driver().insertRows(QLatin1String(LibrarySchema::SoftwaresTable),
                DiscRows(discKey, entries), QLatin1String(LibrarySchema::SoftwareKeyColumn));
        connection_.CommitTrans();
        discKey_ = discKey;
        entryKeys_ = std::move(entryKeys);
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
