#include "ServerTables.h"

#include "LibrarySchema.h"
#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "recordset/Error.h"

#include <optional>

namespace ServerTables {

namespace {

// How many of the two tables the database holds; nothing when it cannot tell.
std::optional<qint64> tablesFound(rec::Connection& connection)
{
    try {
        const auto rows
            = connection.driver().query(QLatin1String(LibrarySchema::CountLibraryTables), {});
        if (rows->next())
            return rows->integer(0);
    } catch (const rec::Error&) { }
    return std::nullopt;
}

void rollBackQuietly(rec::Connection& connection)
{
    try {
        if (connection.inTransaction())
            connection.RollbackTrans();
    } catch (const rec::Error&) {
        // The server drops the unfinished transaction with the session anyway.
    }
}

} // namespace

void ensure(rec::Connection& connection)
{
    const std::optional<qint64> found = tablesFound(connection);
    if (!found || *found == 2)
        return;
    if (*found == 1)
        throw rec::Error(rec::Error::ProviderError,
            QStringLiteral("The library database holds only one of the tables %1 and %2. "
                           "Give the program an empty database, or one that holds both.")
                .arg(QLatin1String(LibrarySchema::TitlesTable),
                    QLatin1String(LibrarySchema::SoftwaresTable)));
    try {
        connection.BeginTrans();
        for (const QString& statement :
            LibrarySchema::createStatements(LibrarySchema::KeyNumbering::Identity))
            connection.Execute(statement);
        connection.CommitTrans();
    } catch (const rec::Error&) {
        rollBackQuietly(connection);
        // Another program starting on the same empty database made them first.
        if (tablesFound(connection) == 2)
            return;
        throw;
    }
}

} // namespace ServerTables
