// Builds a library database file (tables cdTitles and Softwares) with chosen rows,
// for tests and benchmarks that need a real SQLite file to open.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace fixture {

struct SoftwareRow
{
    qint64 cdTitleId = 0;
    QString name;
    QString path;
};

// Creates the file (replacing any file of that name) with both tables; titles get
// keys 1, 2, ... and software rows keys 1, 2, ... in the order given.
void createLibraryFile(
    const QString& file, const QStringList& titles, const QList<SoftwareRow>& softwares);

// Same, with count software rows produced by row(i) for i = 0 .. count-1, written in
// one transaction; for files too large to hold as a list first.
void createLibraryFile(const QString& file, const QStringList& titles, long count,
    const std::function<SoftwareRow(long)>& row);

// The connection text that opens the file directly.
QString connectionTextFor(const QString& file);

} // namespace fixture
