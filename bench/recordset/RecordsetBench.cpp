#include "LargeLibrary.h"
#include "OdbcSandbox.h"
#include "ProcessMemory.h"
#include "RunTimes.h"
#include "ShellAnchor.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"

#include <benchmark/benchmark.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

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
// (peak), per row, above what a process held before it opened the library: on
// a library whose paths repeat all over (second argument 0) and one where they
// vary (1). Each opening runs in a child process of its own, as a program's start
// does, so that no memory freed by an earlier opening is reused or counted.
struct MemoryFigures
{
    double settledPerRow = 0;
    double peakPerRow = 0;
    double rows = 0;
};

MemoryFigures memoryOfOpening(long rows, bench::PathShape paths)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const long before = bench::residentBytes();
        bench::resetPeakResident();
        OpenLibrary library(rows, paths);
        MemoryFigures figures;
        figures.rows = double(library.recordset.RecordCount());
        figures.settledPerRow = double(bench::residentBytes() - before) / figures.rows;
        figures.peakPerRow = double(bench::peakResidentBytes() - before) / figures.rows;
        const bool written = write(channel[1], &figures, sizeof figures) == sizeof figures;
        _exit(written ? 0 : 1);
    }
    close(channel[1]);
    MemoryFigures figures;
    if (child < 0 || read(channel[0], &figures, sizeof figures) != sizeof figures)
        figures = {};
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return figures;
}

void BM_MemoryPerRow(benchmark::State& state)
{
    const bench::PathShape paths = bench::pathShape(state.range(1));
    bench::largeLibraryFile(state.range(0), paths);
    for (auto _ : state) {
        const MemoryFigures figures = memoryOfOpening(state.range(0), paths);
        if (figures.rows == 0) {
            state.SkipWithError("the child process did not open the library");
            return;
        }
        state.counters["bytes_per_row"] = figures.settledPerRow;
        state.counters["peak_per_row"] = figures.peakPerRow;
        state.counters["peak_to_settled"] = figures.peakPerRow / figures.settledPerRow;
        state.counters["rows"] = figures.rows;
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

// A query a user runs on the whole library, and the sqlite3 shell doing the same
// work on the same file.
struct WholeLibraryQuery
{
    std::function<void(rec::Recordset&)> run;
    const char* anchorSql;
};

const WholeLibraryQuery filterContainsX {
    [](rec::Recordset& records) { records.setFilter(nameContainsX); },
    "SELECT ID FROM Softwares WHERE \"software name\" LIKE '%x%'",
};

// A missing text of the names' usual length, so that few rows are ruled out by
// their length alone and every row is tested.
const WholeLibraryQuery findWithoutMatch {
    [](rec::Recordset& records) {
        records.Find(QStringLiteral("[software name] LIKE '*qxjzvkwq*'"), 0, rec::SearchForward);
        if (!records.EOF())
            throw std::runtime_error("the missing name was found");
    },
    "SELECT ID FROM Softwares WHERE \"software name\" LIKE '%qxjzvkwq%' LIMIT 1",
};

const WholeLibraryQuery sortByName {
    [](rec::Recordset& records) { records.setSort(QStringLiteral("[software name]")); },
    "SELECT ID FROM Softwares ORDER BY \"software name\" COLLATE NOCASE",
};

// The query as a user meets it: the first time after the library is opened, in
// every round on a freshly opened library, next to the shell in the same round.
// The medians of the rounds are printed, wall and CPU (every thread), each with
// its ratio to the shell's.
void BM_WholeLibraryQuery(benchmark::State& state, const WholeLibraryQuery& query)
{
    const long rows = state.range(0);
    const bench::ShellAnchor anchor(
        bench::largeLibraryFile(rows), {}, QLatin1String(query.anchorSql));
    bench::RunTimes measured;
    bench::RunTimes anchored;
    for (auto _ : state) {
        state.PauseTiming();
        auto library = std::make_unique<OpenLibrary>(rows);
        state.ResumeTiming();
        const bench::RunClock clock;
        query.run(library->recordset);
        measured.add(clock.elapsed());
        state.PauseTiming();
        library.reset();
        const bench::RunClock anchorClock;
        anchor.run();
        anchored.add(anchorClock.elapsed());
        state.ResumeTiming();
    }
    const bench::RunTime time = measured.median();
    const bench::RunTime anchorTime = anchored.median();
    state.counters["ms"] = time.wall * 1e3;
    state.counters["cpu_ms"] = time.cpu * 1e3;
    state.counters["sqlite3_ms"] = anchorTime.wall * 1e3;
    state.counters["sqlite3_cpu_ms"] = anchorTime.cpu * 1e3;
    state.counters["ratio"] = bench::ratio(time.wall, anchorTime.wall);
    state.counters["cpu_ratio"] = bench::ratio(time.cpu, anchorTime.cpu);
}
BENCHMARK_CAPTURE(BM_WholeLibraryQuery, FilterContainsX, filterContainsX)
    ->Arg(bench::HugeLibraryRows)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeLibraryQuery, FindWithoutMatch, findWithoutMatch)
    ->Arg(bench::HugeLibraryRows)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WholeLibraryQuery, SortByName, sortByName)
    ->Arg(bench::HugeLibraryRows)
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
