// A table named by a record source: either the source itself is a table name
// (bare, "quoted", [bracketed] or `ticked`), or it is "select * from <name>".
#pragma once

#include <QString>

namespace rec {

class Driver;

struct TableReference
{
    QString name; // without quotes
    bool quoted = false; // written in quotes, so its letter case is exact

    bool isValid() const { return !name.isEmpty(); }
    // The name as SQL text. A bare name holds only word characters and is kept as
    // written, so that engines which fold unquoted names find the same table.
    QString sql(const Driver& driver) const;

    // The table that source is (a plain name) or reads whole (with selectAll).
    static TableReference fromSource(const QString& source, bool selectAll);
};

} // namespace rec
