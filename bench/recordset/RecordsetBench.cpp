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
    explicit OpenLibrary(long rows = bench::LargeLibraryRows)
    {
        connection.Open(QStringLiteral("Data Source=") + bench::largeLibraryFile(rows));
        recordset.Open(QStringLiteral("Select * from Softwares"), &connection, rec::OpenStatic,
            rec::LockOptimistic);
    }
    rec::Connection connection;
    rec::Recordset recordset;
};

// Runs first, before other benchmarks have left freed memory behind to be reused.
void BM_MemoryPerRow(benchmark::State& state)
{
    bench::largeLibraryFile(state.range(0));
    for (auto _ : state) {
        const long before = bench::residentBytes();
        OpenLibrary library(state.range(0));
        const long after = bench::residentBytes();
        const double rows = double(library.recordset.RecordCount());
        state.counters["bytes_per_row"] = double(after - before) / rows;
        state.counters["rows"] = rows;
    }
}
BENCHMARK(BM_MemoryPerRow)
    ->Arg(bench::LargeLibraryRows)
    ->Arg(bench::HugeLibraryRows)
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
