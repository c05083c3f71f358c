// Joins to the grid's copy of the library every row recorded since the copy was
// read, in key order, as one read of the newer rows would give them: the disc
// just written straight from its entries and the keys the engine gave them, and
// only what other programs recorded meanwhile read back from the library.
#pragma once

#include "DiscEntries.h"

#include <QtGlobal>
#include <vector>

namespace rec {
class Driver;
class Recordset;
} // namespace rec

class RecordedRowsJoin
{
public:
    // The disc's rows and entryKeys are lent for the join.
    RecordedRowsJoin(
        qint64 discKey, const std::vector<qint64>& entryKeys, const DiscEntries& entries);

    // Joins the rows with keys above largestHeld to library.
    void join(rec::Recordset& library, rec::Driver& driver, qint64 largestHeld) const;

private:
    // The disc's keys follow each other without a gap, so no other program's row
    // lies among them.
    bool keysUnbroken() const;

    qint64 discKey_;
    const std::vector<qint64>& entryKeys_;
    const DiscEntries& entries_;
};
