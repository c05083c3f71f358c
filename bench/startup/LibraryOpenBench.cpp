#include "BenchData.h"
#include "LargeLibrary.h"
#include "LibraryFixture.h"
#include "ProcessMemory.h"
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
// of the library, next to the sqlite3 shell listing the rows the grid shows (the
// join of both tables) in the same run: a start after the library changed
// (second argument 0), which checks the file through, and one with the file
// unchanged since its last clean check (1); on a library whose paths repeat
// (third argument 0) or vary (1). Processor times (all threads) are printed
// beside the wall times. Memory per row is what the program holds beyond what
// it holds over an empty library, divided by the rows it shows: once the grid
// is filled, and at the most until then.
void BM_ProgramStart(benchmark::State& state)
{
    const QString empty = bench::dataFile(QStringLiteral("library-empty.db"));
    fixture::createLibraryFile(empty, {}, 0, [](long) { return fixture::SoftwareRow {}; });
    const long emptyResident
        = bench::startProgram(QStringLiteral("/proc/self/exe"), empty).residentBytes;
    const QString file = bench::largeLibraryFile(state.range(0), bench::pathShape(state.range(2)));
    const bench::ShellAnchor anchor(file, {},
        QStringLiteral("SELECT s.*, t.Title FROM Softwares s JOIN cdTitles t "
                       "ON s.cdtitleid = t.CDTitleID"));
    bench::AnchoredTimes times;
    bench::StartFigures figures;
    long long cpu = 0;
    long long anchorCpu = 0;
    for (auto _ : state) {
        keepCleanCheck(state.range(1), file);
        figures = bench::startProgram(QStringLiteral("/proc/self/exe"), file);
        times.measured(figures.nanoseconds);
        cpu += figures.cpuNanoseconds;
        const long long childrenBefore = bench::cpuNanoseconds(RUSAGE_CHILDREN);
        times.anchored(anchor.run());
        anchorCpu += bench::cpuNanoseconds(RUSAGE_CHILDREN) - childrenBefore;
    }
    if (figures.rows != state.range(0))
        state.SkipWithError("the grid does not show every row");
    const double rows = double(figures.rows);
    const double settled = double(figures.residentBytes - emptyResident) / rows;
    const double peak = double(figures.peakResidentBytes - emptyResident) / rows;
    state.counters["bytes_per_row"] = settled;
    state.counters["peak_per_row"] = peak;
    state.counters["peak_to_settled"] = peak / settled;
    state.counters["rows"] = rows;
    state.counters["cpu_ms"] = double(cpu) / double(state.iterations()) / 1e6;
    state.counters["sqlite3_join_cpu_ms"] = double(anchorCpu) / double(state.iterations()) / 1e6;
    times.report(state, "sqlite3_join");
}
BENCHMARK(BM_ProgramStart)
    ->ArgsProduct({ { bench::LargeLibraryRows, bench::HugeLibraryRows }, { 0, 1 }, { 0, 1 } })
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
