/*
 * Two benchmarks on a throwaway library of long, nearly matching names: a LIKE find with a long
 * pattern, and a filter built from a very long OR chain.
 */
#include "LibraryFixture.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 200 rows of 10,000 characters that hold all but the last character of the
// 5,000-character value everywhere: a search that restarts at every position
// compares about 5,000 characters at each of them.
struct LongCells
{
    LongCells()
    {
        // The file lives in the temporary folder, which is declared first so it exists before the
        // connection opens the file and is removed only after the recordset and connection are
        // destroyed.
        const QString file = folder.filePath(QStringLiteral("long.db"));
        fixture::createLibraryFile(file, { QStringLiteral("Disc") }, 200, [](long) {
            return fixture::SoftwareRow { 1, QString(10000, QLatin1Char('a')),
                QStringLiteral("/") };
        });
        connection.Open(fixture::connectionTextFor(file));
        recordset.Open(QStringLiteral("Select * from Softwares"), &connection, rec::OpenStatic,
            rec::LockOptimistic);
    }
    QTemporaryDir folder;
    rec::Connection connection;
    rec::Recordset recordset;
};

void BM_FindLongValueInLongCells(benchmark::State& state)
{
    LongCells cells;
    const QString criteria
        = QStringLiteral("[software name] LIKE '*%1b*'").arg(QString(4999, QLatin1Char('a')));
    for (auto _ : state) {
        cells.recordset.MoveFirst();
        cells.recordset.Find(criteria);
        benchmark::DoNotOptimize(cells.recordset.EOF());
    }
}
BENCHMARK(BM_FindLongValueInLongCells)->Unit(benchmark::kMillisecond);

void BM_FilterChainOf40000Terms(benchmark::State& state)
{
    LongCells cells;
    // Thirteen-character terms joined by four-character separators give 40,000 × 13 + 39,999 × 4 =
    // 679,996 characters of criteria.
    QStringList terms(40000, QStringLiteral("cdtitleid = 2"));
    const QString criteria = terms.join(QStringLiteral(" OR "));
    for (auto _ : state) {
        // The same filter is set in each iteration, and RecordCount is read so the result is used.
        cells.recordset.setFilter(criteria);
        benchmark::DoNotOptimize(cells.recordset.RecordCount());
    }
}
BENCHMARK(BM_FilterChainOf40000Terms)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
