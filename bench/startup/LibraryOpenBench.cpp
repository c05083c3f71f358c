#include "LargeLibrary.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"
#include "startup/LibraryHealth.h"

#include <benchmark/benchmark.h>

namespace {

// SQLite's quick check of the whole file, alone.
void BM_HealthCheck(benchmark::State& state)
{
    const QString file = bench::largeLibraryFile();
    for (auto _ : state) {
        const LibraryHealth health = LibraryHealth::examine(file);
        if (health.state() != LibraryHealth::State::Sound)
            state.SkipWithError("the benchmark library is not sound");
    }
}
BENCHMARK(BM_HealthCheck)->Unit(benchmark::kMillisecond)->MinTime(3);

// What start-up does: the check, then every row read (compare with BM_Open of
// bench_recordset, the rows alone).
void BM_CheckedOpen(benchmark::State& state)
{
    const QString file = bench::largeLibraryFile();
    for (auto _ : state) {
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

} // namespace

BENCHMARK_MAIN();
