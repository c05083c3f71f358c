/*
 * Runs LibrarySchema's title statements through the connection's driver, always passing the title
 * as a bound parameter. It builds key-to-title lists in one of two ways: from a full recordset, or
 * by appending to a known list. withNewerTitles appends only the rows keyed above the largest
 * known key, and reads everything when the known list is empty.
 */
#include "TitleRegistry.h"

#include "recordset/Connection.h"
#include "recordset/Driver.h"
#include "recordset/Error.h"
#include "recordset/QueriedRows.h"
#include "recordset/Recordset.h"
#include "startup/LibrarySchema.h"

#include <algorithm>
#include <limits>

namespace TitleRegistry {

bool TitleExists(rec::Connection& connection, const QString& title)
{
    const auto rows
        = connection.driver().query(QLatin1String(LibrarySchema::SelectTitle), { title });
    // Only whether a first row exists matters; its columns are never read.
    return rows->next();
}

int registerTitle(rec::Connection& connection, const QString& title)
{
    const auto rows
        = connection.driver().query(QLatin1String(LibrarySchema::InsertTitle), { title });
    // The insert must yield the new key as its first column. A missing or null key is raised as a
    // provider error instead of being returned as zero.
    if (!rows->next() || rows->isNull(0))
        throw rec::Error(rec::Error::ProviderError,
            QStringLiteral("The library did not return the key of the new title."));
    return int(rows->integer(0));
}

namespace {

wdg::KeyTextList readTitles(rec::Recordset& titles)
{
    const int keyField = titles.fieldIndex(QLatin1String(LibrarySchema::TitleKeyColumn));
    const int titleField = titles.fieldIndex(QLatin1String(LibrarySchema::TitleColumn));
    wdg::KeyTextList list;
    const long count = titles.RecordCount();
    list.reserve(count);
    for (long row = 0; row < count; ++row)
        list.append({ titles.valueAt(row, keyField), titles.valueAt(row, titleField).toString() });
    return list;
}

} // namespace

wdg::KeyTextList keyedTitles(rec::Connection& connection)
{
    rec::Recordset titles;
    titles.Open(QLatin1String(LibrarySchema::SelectAllTitles), &connection);
    return readTitles(titles);
}

wdg::KeyTextList withNewerTitles(rec::Connection& connection, const wdg::KeyTextList& known)
{
    if (known.isEmpty())
        return keyedTitles(connection);
    qint64 largest = std::numeric_limits<qint64>::min();
    // Example: known keys 3, 12 and 7 give 12, and the query asks only for keys above 12.
    for (const auto& [key, title] : known)
        largest = std::max(largest, key.toLongLong());
    const rec::QueriedRows newer(
        connection.driver(), QLatin1String(LibrarySchema::SelectTitlesAfter), { largest });
    wdg::KeyTextList list = known;
    for (qsizetype row = 0; row < newer.rowCount(); ++row)
        list.append({ newer.value(row, 0), newer.value(row, 1).toString() });
    return list;
}

} // namespace TitleRegistry
