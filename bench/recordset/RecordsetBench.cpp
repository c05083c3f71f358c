#include "LargeLibrary.h"
#include "OdbcSandbox.h"
#include "ProcessMemory.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString nameContainsX = QStringLiteral("[software name] LIKE '*x*'");

struct OpenLibrary
{
    explicit OpenLibrary(
        long rows = bench::LargeLibraryRows, bench::PathShape paths = bench::PathShape::Repeated)
    {
        connection.Open(QStringLiteral("Data Source=") + bench::largeLibraryFile(rows, paths));
        recordset.Open(QStringLiteral("Select * from Softwares"), &connection, rec::OpenStatic,
            rec::LockOptimistic);
    }
    rec::Connection connection;
    rec::Recordset recordset;
};

// Memory the rows hold once read (settled) and the most held while reading
// (peak), above what the process held before, per row: on a library whose paths
// repeat all over (second argument 0) and one where they vary (1).
// Runs first, before other benchmarks have left freed memory behind to be reused.
void BM_MemoryPerRow(benchmark::State& state)
{
    const bench::PathShape paths = bench::pathShape(state.range(1));
    bench::largeLibraryFile(state.range(0), paths);
    for (auto _ : state) {
        const long before = bench::residentBytes();
        bench::resetPeakResident();
        OpenLibrary library(state.range(0), paths);
        const long after = bench::residentBytes();
        const long peak = bench::peakResidentBytes();
        const double rows = double(library.recordset.RecordCount());
        const double settled = double(after - before) / rows;
        state.counters["bytes_per_row"] = settled;
        state.counters["peak_per_row"] = double(peak - before) / rows;
        state.counters["peak_to_settled"] = double(peak - before) / double(after - before);
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_MemoryPerRow)
    ->ArgsProduct({ { bench::LargeLibraryRows, bench::HugeLibraryRows }, { 0, 1 } })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Opens a session and reads every row of the library, as the program does at start.
void openWholeLibrary(const QString& connectionText)
{
    rec::Connection connection;
    connection.Open(connectionText);
    rec::Recordset recordset;
    recordset.Open(QStringLiteral("Select * from Softwares"), &connection, rec::OpenStatic,
        rec::LockOptimistic);
    benchmark::DoNotOptimize(recordset.RecordCount());
}

void BM_Open(benchmark::State& state)
{
    const QString text = QStringLiteral("Data Source=") + bench::largeLibraryFile();
    for (auto _ : state)
        openWholeLibrary(text);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond)->MinTime(3);

// The same rows through unixODBC and the SQLite ODBC driver, as a library reached
// by its driver rather than opened directly is read.
void BM_OpenThroughOdbc(benchmark::State& state)
{
    const zvtest::OdbcSandbox sandbox;
    if (!sandbox.isValid()) {
        state.SkipWithError(sandbox.error().toStdString().c_str());
        return;
    }
    const QString text
        = QStringLiteral("Driver={%1};Database=%2")
              .arg(QLatin1String(zvtest::OdbcSandbox::sqliteDriver), bench::largeLibraryFile());
    for (auto _ : state)
        openWholeLibrary(text);
}
BENCHMARK(BM_OpenThroughOdbc)->Unit(benchmark::kMillisecond);

void BM_FilterLikeContains(benchmark::State& state)
{
    OpenLibrary library;
    for (auto _ : state) {
        library.recordset.setFilter(nameContainsX);
        benchmark::DoNotOptimize(library.recordset.RecordCount());
        state.PauseTiming();
        library.recordset.setFilter(QString());
        state.ResumeTiming();
    }
    library.recordset.setFilter(nameContainsX);
    state.counters["matches"] = double(library.recordset.RecordCount());
}
BENCHMARK(BM_FilterLikeContains)->Unit(benchmark::kMillisecond);

// Find next from the current row, as the Find Next command does it.
void BM_FindNext(benchmark::State& state)
{
    OpenLibrary library;
    for (auto _ : state) {
        library.recordset.Find(nameContainsX, 1, rec::SearchForward);
        if (library.recordset.EOF()) {
            state.PauseTiming();
            library.recordset.MoveFirst();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_FindNext)->Unit(benchmark::kMicrosecond);

// The worst case: nothing matches, so every row is tested. Names hold letters
// only, so one with a hyphen is never there.
void BM_FindNextNoMatch(benchmark::State& state)
{
    OpenLibrary library;
    for (auto _ : state) {
        library.recordset.MoveFirst();
        library.recordset.Find(
            QStringLiteral("[software name] LIKE '*qq-qq*'"), 1, rec::SearchForward);
        benchmark::DoNotOptimize(library.recordset.EOF());
    }
    state.counters["found"] = library.recordset.EOF() ? 0 : 1;
}
BENCHMARK(BM_FindNextNoMatch)->Unit(benchmark::kMillisecond);

void BM_SortByName(benchmark::State& state)
{
    OpenLibrary library(state.range(0));
    for (auto _ : state) {
        library.recordset.setSort(QStringLiteral("[software name]"));
        state.PauseTiming();
        library.recordset.setSort(QString());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SortByName)
    ->Arg(bench::LargeLibraryRows)
    ->Arg(bench::HugeLibraryRows)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
