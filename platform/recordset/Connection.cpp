/*
 * Manages one engine session and the transaction levels stacked on it. Open chooses a driver from
 * the connection text through openDriver and resets the depth. BeginTrans, CommitTrans and
 * RollbackTrans move transactionDepth_ up and down: depth 1 maps to the engine's own transaction
 * and deeper levels to named savepoints. Close and the destructor roll back whatever is still
 * open, and the connection text and mode can change only while closed.
 */
#include "Connection.h"

#include "ConnectionText.h"
#include "Driver.h"
#include "Error.h"
#include "OdbcDriver.h"
#include "SqliteDataSource.h"
#include "SqliteDriver.h"
#include "datasource/DataSourceStore.h"

namespace rec {

namespace {

constexpr long ProviderNotFound = 3706;

std::unique_ptr<Driver> openDriver(
    const QString& connectionText, const QString& user, const QString& password, bool readOnly)
{
    const ConnectionText text(connectionText);
    // A DSN given without a Driver is checked against the user's data-source file first; a data
    // source backed by a SQLite file is opened directly, and any other falls through to ODBC.
    if (text.has(QStringLiteral("DSN")) && !text.has(QStringLiteral("Driver"))) {
        // unixODBC looks the name up in the user's file with no limits of its own.
        const QString problem = ds::DataSourceStore::userFileProblem();
        if (!problem.isEmpty())
            throw Error(Error::ProviderError, problem);
        const QString file = sqliteFileOfDataSource(text.value(QStringLiteral("DSN")));
        if (!file.isEmpty())
            return openSqliteDriver(file, readOnly);
    }
    // ODBC receives the whole connection text together with the user and password.
    if (text.has(QStringLiteral("DSN")) || text.has(QStringLiteral("Driver")))
        return openOdbcDriver(connectionText, user, password);
    const QString file = text.value(QStringLiteral("Data Source"));
    if (!file.isEmpty()) {
        const QString provider = text.value(QStringLiteral("Provider"));
        // No Provider, or one starting with "SQLite" in any case, opens Data Source as a SQLite
        // file; any other provider is refused.
        if (!provider.isEmpty()
            && !provider.startsWith(QLatin1String("SQLite"), Qt::CaseInsensitive))
            throw Error(ProviderNotFound,
                QStringLiteral("Provider cannot be found: \"%1\" is not available; use "
                               "Provider=SQLite or an ODBC data source.")
                    .arg(provider));
        return openSqliteDriver(file, readOnly);
    }
    throw Error(ProviderNotFound,
        QStringLiteral("The connection text names no database: give DSN=name, "
                       "Driver={...};... or Data Source=file."));
}

} // namespace

Connection::Connection() = default;
Connection::Connection(Connection&&) noexcept = default;
Connection& Connection::operator=(Connection&&) noexcept = default;

Connection::~Connection()
{
    // Only an open transaction is rolled back, and errors are swallowed because a destructor must
    // not throw.
    if (driver_ && transactionDepth_ > 0) {
        try {
            driver_->rollback();
        } catch (const Error&) {
            // The session goes away regardless; the engine discards the open transaction.
        }
    }
}

void Connection::setConnectionString(const QString& text)
{
    if (driver_)
        throw Error(Error::NotAllowedOpen,
            QStringLiteral("Operation is not allowed when the object is open."));
    connectionString_ = text;
}

void Connection::setMode(int mode)
{
    if (driver_)
        throw Error(Error::NotAllowedOpen,
            QStringLiteral("Operation is not allowed when the object is open."));
    mode_ = mode;
}

void Connection::Open(
    const QString& connectionString, const QString& user, const QString& password, long)
{
    if (driver_)
        throw Error(Error::NotAllowedOpen,
            QStringLiteral("Operation is not allowed when the object is open."));
    if (!connectionString.isEmpty())
        connectionString_ = connectionString;
    // The session is read-only only when the mode is ModeRead. If openDriver throws, driver_ stays
    // empty and the connection stays closed.
    driver_ = openDriver(connectionString_, user, password, mode_ == ModeRead);
    transactionDepth_ = 0;
}

void Connection::Close()
{
    if (!driver_)
        throw Error(Error::NotAllowedClosed,
            QStringLiteral("Operation is not allowed when the object is closed."));
    if (transactionDepth_ > 0) {
        // The depth is cleared before the rollback, so even if the rollback throws, no open
        // transaction is counted.
        transactionDepth_ = 0;
        driver_->rollback();
    }
    driver_.reset();
}

int Connection::State() const
{
    return driver_ ? StateOpen : StateClosed;
}

Driver& Connection::driver()
{
    if (!driver_)
        throw Error(Error::NotAllowedClosed,
            QStringLiteral("Operation is not allowed when the object is closed."));
    return *driver_;
}

long Connection::Execute(const QString& sql, const QVariantList& params)
{
    return driver().execute(sql, params);
}

// Nested levels become savepoints, so an inner rollback undoes only its own work.
static QString savepointName(int depth)
{
    // The name uses the depth before the new level, so the second BeginTrans, at depth 1, creates
    // zv_level_1.
    return QStringLiteral("zv_level_%1").arg(depth);
}

void Connection::BeginTrans()
{
    Driver& engine = driver();
    if (transactionDepth_ == 0)
        engine.beginTransaction(isolationLevel_);
    else
        engine.execute(QStringLiteral("SAVEPOINT ") + savepointName(transactionDepth_), {});
    ++transactionDepth_;
}

void Connection::CommitTrans()
{
    Driver& engine = driver();
    if (transactionDepth_ == 0)
        throw Error(Error::BadArgument, QStringLiteral("No transaction is active."));
    // The level stays open when the engine refuses to end it (SQLite keeps a
    // transaction whose COMMIT found the database busy), so the caller can still
    // roll it back.
    if (transactionDepth_ == 1)
        engine.commit();
    else
        engine.execute(
            QStringLiteral("RELEASE SAVEPOINT ") + savepointName(transactionDepth_ - 1), {});
    --transactionDepth_;
}

void Connection::RollbackTrans()
{
    Driver& engine = driver();
    if (transactionDepth_ == 0)
        throw Error(Error::BadArgument, QStringLiteral("No transaction is active."));
    // The level counts as ended before the engine is asked, so the depth is already lowered if the
    // statements below throw.
    --transactionDepth_;
    if (transactionDepth_ == 0) {
        engine.rollback();
    } else {
        const QString name = savepointName(transactionDepth_);
        // Rolling back to a savepoint keeps it open, so it is then released to close the level;
        // going from depth 3 to 2 targets zv_level_2.
        engine.execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + name, {});
        engine.execute(QStringLiteral("RELEASE SAVEPOINT ") + name, {});
    }
}

} // namespace rec
