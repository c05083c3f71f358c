#include "BenchData.h"
#include "LargeLibrary.h"
#include "LibraryFixture.h"
#include "ProgramStart.h"
#include "ShellAnchor.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"
#include "startup/LibraryHealth.h"
#include "startup/LibraryStamp.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// Whether the library counts as unchanged since its last clean check at the
// next start (argument 1), or is checked through as after a change (0).
void keepCleanCheck(bool kept, const QString& file)
{
    LibraryStamp::forgetRecord();
    if (kept)
        LibraryHealth::examine(file);
}

// The look at the file before it opens: SQLite's quick check of the whole file
// (0), or the file unchanged since its last clean check (1).
void BM_HealthCheck(benchmark::State& state)
{
    const QString file = bench::largeLibraryFile();
    const bool kept = state.range(0);
    keepCleanCheck(kept, file);
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            LibraryStamp::forgetRecord();
            state.ResumeTiming();
        }
        const LibraryHealth health = LibraryHealth::examine(file);
        if (health.state() != LibraryHealth::State::Sound)
            state.SkipWithError("the benchmark library is not sound");
    }
}
BENCHMARK(BM_HealthCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3);

// What start-up does: the check, then every row read (compare with BM_Open of
// bench_recordset, the rows alone).
void BM_CheckedOpen(benchmark::State& state)
{
    const QString file = bench::largeLibraryFile();
    for (auto _ : state) {
        state.PauseTiming();
        LibraryStamp::forgetRecord();
        state.ResumeTiming();
        benchmark::DoNotOptimize(LibraryHealth::examine(file).state());
        rec::Connection connection;
        connection.Open(QStringLiteral("Data Source=") + file);
        rec::Recordset recordset;
        recordset.Open(QStringLiteral("Select * from Softwares"), &connection, rec::OpenStatic,
            rec::LockOptimistic);
        benchmark::DoNotOptimize(recordset.RecordCount());
    }
}
BENCHMARK(BM_CheckedOpen)->Unit(benchmark::kMillisecond)->MinTime(3);

// The whole program, from starting the process until the grid shows every row
// of the library, next to the sqlite3 shell listing the same rows in the same run:
// a start after the library changed (second argument 0), which checks the file
// through, and one with the file unchanged since its last clean check (1).
// Memory per row is what the program holds beyond what it holds over an empty
// library, divided by the rows it shows.
void BM_ProgramStart(benchmark::State& state)
{
    const QString empty = bench::dataFile(QStringLiteral("library-empty.db"));
    fixture::createLibraryFile(empty, {}, 0, [](long) { return fixture::SoftwareRow {}; });
    const long emptyResident
        = bench::startProgram(QStringLiteral("/proc/self/exe"), empty).residentBytes;
    const QString file = bench::largeLibraryFile(state.range(0));
    const bench::ShellAnchor anchor(file, {}, QStringLiteral("SELECT * FROM Softwares"));
    bench::AnchoredTimes times;
    bench::StartFigures figures;
    for (auto _ : state) {
        keepCleanCheck(state.range(1), file);
        figures = bench::startProgram(QStringLiteral("/proc/self/exe"), file);
        times.measured(figures.nanoseconds);
        times.anchored(anchor.run());
    }
    if (figures.rows != state.range(0))
        state.SkipWithError("the grid does not show every row");
    state.counters["bytes_per_row"]
        = double(figures.residentBytes - emptyResident) / double(figures.rows);
    state.counters["rows"] = double(figures.rows);
    times.report(state, "sqlite3_select");
}
BENCHMARK(BM_ProgramStart)
    ->ArgsProduct({ { bench::LargeLibraryRows, bench::HugeLibraryRows }, { 0, 1 } })
    ->Iterations(3)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const int started = bench::runStartIfAsked(argc, argv);
    if (started >= 0)
        return started;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
