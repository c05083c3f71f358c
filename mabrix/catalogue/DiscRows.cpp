/*
 * Presents a disc's entries as rows for the table insert. Each row gives the disc key, the entry's
 * software name and its folder. text lends the stored strings by pointer, so nothing is copied.
 */
#include "DiscRows.h"

#include "startup/LibrarySchema.h"

namespace {

// This order must match the names in columns(): disc key, software name, path.
enum Column { DiscKey, SoftwareName, Path };

} // namespace

DiscRows::DiscRows(qint64 discKey, const DiscEntries& entries)
    : discKey_(discKey)
    , entries_(entries)
{ }

const QStringList& DiscRows::columns() const
{
    static const QStringList names { QLatin1String(LibrarySchema::DiscKeyColumn),
        QLatin1String(LibrarySchema::SoftwareNameColumn),
        QLatin1String(LibrarySchema::PathColumn) };
    return names;
}

QVariant DiscRows::value(qsizetype row, int column) const
{
    // row is not checked and must lie below rowCount().
    const DiscEntry& entry = entries_[size_t(row)];
    switch (column) {
    case DiscKey:
        return qlonglong(discKey_);
    case SoftwareName:
        return entry.softwareName;
    case Path:
        return entry.folder;
    }
    return {};
}

const QString* DiscRows::text(qsizetype row, int column) const
{
    const DiscEntry& entry = entries_[size_t(row)];
    switch (column) {
    case SoftwareName:
        return rec::stringIn(entry.softwareName);
    case Path:
        return &entry.folder;
    }
    // The disc key is a number and has no text, so it falls through to null, as does any unknown
    // column.
    return nullptr;
}
