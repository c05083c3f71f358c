// The largest key the grid holds, which says what rows an Update adds to it. It
// is looked for on another thread from construction while the disc's rows are
// written, so that the rows of a large library are gone through on the other
// core. Nothing may change the grid's rows while the look-up runs: settle()
// comes before anything that lets events in.
#pragma once

#include <QtGlobal>
#include <future>
#include <optional>

namespace rec {
class Recordset;
}

class LargestKeyAhead
{
public:
    explicit LargestKeyAhead(rec::Recordset& library);

    // False when the grid is closed or has no key column.
    bool hasKeyColumn() const;
    // Waits for the look-up and drops what it found, as the rows may change
    // from now on: take() then looks again.
    void settle();
    // The largest key, none when every key is null or there is no key column;
    // rec::Error as the look-up raised it.
    std::optional<qint64> take();

private:
    // The key column's index, -1 when the grid is closed or has none.
    static int keyFieldOf(const rec::Recordset& library);

    rec::Recordset& library_;
    std::future<std::optional<qint64>> ahead_;
};
