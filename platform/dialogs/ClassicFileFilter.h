// A save dialog's file-type filter written the classic way, pairs of a
// description and a pattern joined by vertical bars ("Text (*.txt)|*.txt|..."),
// turned into Qt's name filters and the extension each one implies.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace dlg {

class ClassicFileFilter
{
public:
    struct Entry
    {
        QString description;
        QStringList patterns; // "*.csv", one per pattern
        // Qt's form, "Description (*.a *.b)".
        QString qtFilter() const;
        // Extension a name typed without one gets ("csv"); empty for "*.*" or "*".
        QString defaultSuffix() const;
    };

    explicit ClassicFileFilter(const QString& classic);

    const QList<Entry>& entries() const { return entries_; }
    QStringList qtFilters() const;
    // The entry whose Qt form is qtFilter; nullptr when none is.
    const Entry* entryFor(const QString& qtFilter) const;

private:
    QList<Entry> entries_;
};

} // namespace dlg
