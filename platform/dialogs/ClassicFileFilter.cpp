/*
 * Splits the classic bar-separated text into description and pattern pairs, each kept as an Entry.
 * The Qt save and open boxes build their name filters from these, and entryFor maps the filter Qt
 * reports back to its Entry so its default suffix can follow.
 */
#include "ClassicFileFilter.h"

namespace dlg {

ClassicFileFilter::ClassicFileFilter(const QString& classic)
{
    const QStringList parts = classic.split(QLatin1Char('|'));
    // Example: "Text|*.txt;*.log|All" gives ("Text", {*.txt, *.log}), then ("All", {*}) because
    // its pattern is missing.
    for (qsizetype i = 0; i < parts.size(); i += 2) {
        Entry entry;
        entry.description = parts[i].trimmed();
        // A trailing description without its pattern keeps the dialog usable: it
        // then shows every file.
        const QString patterns = i + 1 < parts.size() ? parts[i + 1] : QStringLiteral("*");
        for (const QString& pattern : patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                entry.patterns << trimmed;
        }
        // Every kept entry has at least one pattern, which defaultSuffix relies on when it takes
        // the first.
        if (entry.patterns.isEmpty())
            entry.patterns << QStringLiteral("*");
        // A trailing bar, as in "Text|*.txt|", leaves an empty description with only "*", which is
        // dropped.
        if (entry.description.isEmpty() && entry.patterns == QStringList { QStringLiteral("*") })
            continue;
        entries_ << entry;
    }
}

QString ClassicFileFilter::Entry::qtFilter() const
{
    const QString patternList = patterns.join(QLatin1Char(' '));
    // Qt reads the patterns from the last parenthesised group, so a description
    // that already ends in them is used as it is.
    const QString suffix = QStringLiteral("(") + patternList + QStringLiteral(")");
    // Example: "Text (*.txt)" with *.txt is returned as it is, and "Text" becomes "Text (*.txt)".
    if (description.endsWith(suffix))
        return description;
    if (description.isEmpty())
        return suffix;
    return description + QLatin1Char(' ') + suffix;
}

QString ClassicFileFilter::Entry::defaultSuffix() const
{
    const QString& first = patterns.constFirst();
    // Only a plain "*.ext" yields a suffix: "*.csv" gives "csv", while "*", "*.*" and "*.c?" give
    // none.
    if (!first.startsWith(QStringLiteral("*.")))
        return {};
    const QString extension = first.mid(2);
    if (extension.isEmpty() || extension.contains(QLatin1Char('*'))
        || extension.contains(QLatin1Char('?')))
        return {};
    return extension;
}

QStringList ClassicFileFilter::qtFilters() const
{
    QStringList filters;
    for (const Entry& entry : entries_)
        filters << entry.qtFilter();
    return filters;
}

const ClassicFileFilter::Entry* ClassicFileFilter::entryFor(const QString& qtFilter) const
{
    for (const Entry& entry : entries_) {
        if (entry.qtFilter() == qtFilter)
            return &entry;
    }
    return nullptr;
}

} // namespace dlg
