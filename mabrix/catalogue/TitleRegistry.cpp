#include "TitleRegistry.h"

#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "recordset/Error.h"
#include "startup/LibrarySchema.h"

namespace TitleRegistry {

bool TitleExists(rec::Connection& connection, const QString& title)
{
    const auto rows
        = connection.driver().query(QLatin1String(LibrarySchema::SelectTitle), { title });
    return rows->next();
}

int registerTitle(rec::Connection& connection, const QString& title)
{
    const auto rows
        = connection.driver().query(QLatin1String(LibrarySchema::InsertTitle), { title });
    if (!rows->next() || rows->isNull(0))
        throw rec::Error(rec::Error::ProviderError,
            QStringLiteral("The library did not return the key of the new title."));
    return int(rows->integer(0));
}

} // namespace TitleRegistry
