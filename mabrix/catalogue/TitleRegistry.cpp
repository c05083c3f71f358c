#include "TitleRegistry.h"

#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "recordset/Error.h"
#include "recordset/Recordset.h"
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

wdg::KeyTextList keyedTitles(rec::Connection& connection)
{
    rec::Recordset titles;
    titles.Open(QLatin1String(LibrarySchema::SelectAllTitles), &connection);
    const int keyField = titles.fieldIndex(QLatin1String(LibrarySchema::TitleKeyColumn));
    const int titleField = titles.fieldIndex(QLatin1String(LibrarySchema::TitleColumn));
    wdg::KeyTextList list;
    const long count = titles.RecordCount();
    list.reserve(count);
    for (long row = 0; row < count; ++row)
        list.append({ titles.valueAt(row, keyField), titles.valueAt(row, titleField).toString() });
    return list;
}

} // namespace TitleRegistry
