/*
 * Appends the rows with keys above largestHeld to the library recordset. When the disc's keys
 * allow it, the work is split into three key ranges. Other programs' rows below the disc come from
 * one query. The disc's own rows are built locally from its entries. Rows recorded after the disc
 * come from a final query.
 */
#include "RecordedRowsJoin.h"

#include "DiscRows.h"
#include "recordset/QueriedRows.h"
#include "recordset/Recordset.h"
#include "startup/LibrarySchema.h"

namespace {

void joinQueried(
    rec::Recordset& library, rec::Driver& driver, const char* sql, const QVariantList& params)
{
    const rec::QueriedRows rows(driver, QLatin1String(sql), params);
    if (rows.rowCount() > 0)
        library.appendRows(rows);
}

} // namespace

RecordedRowsJoin::RecordedRowsJoin(
    qint64 discKey, const std::vector<qint64>& entryKeys, const DiscEntries& entries)
    : discKey_(discKey)
    , entryKeys_(entryKeys)
    , entries_(entries)
{ }

void RecordedRowsJoin::join(rec::Recordset& library, rec::Driver& driver, qint64 largestHeld) const
{
    // Any doubt falls back to reading every newer row from the library. That covers no keys, a key
    // count that differs from the entries, a gap, or a first key that is not above largestHeld.
    if (entryKeys_.empty() || entryKeys_.size() != entries_.size() || !keysUnbroken()
        || entryKeys_.front() <= largestHeld) {
        library.appendRows(rec::QueriedRows(
            driver, QLatin1String(LibrarySchema::SelectSoftwaresAfter), { largestHeld }));
        return;
    }
    joinQueried(library, driver, LibrarySchema::SelectSoftwaresBetween,
        { largestHeld, entryKeys_.front() });
    const DiscRows disc(discKey_, entries_);
    library.appendRows(
        rec::KeyedRows(QLatin1String(LibrarySchema::SoftwareKeyColumn), entryKeys_, disc));
    joinQueried(library, driver, LibrarySchema::SelectSoftwaresAfter, { entryKeys_.back() });
}

bool RecordedRowsJoin::keysUnbroken() const
{
    const qint64 first = entryKeys_.front();
    // Example: first key 100 passes for 100, 101, 102 and fails at 100, 101, 103.
    for (size_t index = 1; index < entryKeys_.size(); ++index) {
        if (entryKeys_[index] != first + qint64(index))
            return false;
    }
    return true;
}
