#include "BenchData.h"
#include "LargeLibrary.h"
#include "ShellAnchor.h"
#include "WidgetBenchmarks.h"
#include "browser/LibraryCommands.h"
#include "catalogue/TitleRegistry.h"
#include "dialogs/Dialogs.h"
#include "recordset/DataControl.h"
#include "recordset/Recordset.h"
#include "widgets/FlexGrid.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString NameColumn = QStringLiteral("software name");
const QString PathColumn = QStringLiteral("Path");

// Answers every box at once: OK to messages, the prepared text to input boxes.
class ReadyAnswers : public dlg::Dialogs
{
public:
    dlg::Answer message(QWidget*, const dlg::MessageBox&) override
    {
        ++messages;
        return dlg::Answer::Ok;
    }
    QString input(QWidget*, const dlg::InputBox&) override { return typed; }
    QString saveFile(QWidget*, const dlg::SaveFileBox&) override { return savePath; }
    QString openFile(QWidget*, const dlg::SaveFileBox&) override { return {}; }

    QString typed;
    QString savePath;
    long messages = 0;
};

// The library control, its grid and the commands, as the main window holds them,
// with boxes answered by script.
struct LargeBrowser
{
    explicit LargeBrowser(long rows)
        : file(bench::largeLibraryFile(rows))
    {
        dlg::Dialogs::install(&dialogs);
        data.setConnectionString(QStringLiteral("Data Source=") + file);
        data.setRecordSource(QStringLiteral("Select * from Softwares"));
        data.Refresh();
        grid.setRecordset(&data.recordset());
        grid.resize(640, 340);
        showTitles();
    }

    // The disc titles in place of their keys, as the main window shows them.
    void showTitles() { grid.setColumnList(1, TitleRegistry::keyedTitles(data.connection())); }

    void clickCell(int dataRow, const QString& column)
    {
        grid.setCurrentIndex(grid.model()->index(dataRow, data.recordset().fieldIndex(column)));
    }

    QString valueAt(long row, const QString& column)
    {
        return data.recordset().valueAt(row, data.recordset().fieldIndex(column)).toString();
    }

    QString file;
    ReadyAnswers dialogs;
    rec::DataControl data;
    wdg::FlexGrid grid;
    LibraryCommands commands { &grid, grid, data, [] {} };
};

// One browser at a time, made when first asked for (after the application
// object); a browser over another size of library replaces it.
std::unique_ptr<LargeBrowser> largeBrowser;

LargeBrowser& browser(long rows = bench::LargeLibraryRows)
{
    if (!largeBrowser || largeBrowser->data.recordset().RecordCount() != rows) {
        largeBrowser.reset();
        largeBrowser = std::make_unique<LargeBrowser>(rows);
    }
    return *largeBrowser;
}

// Export to CSV of the whole library, titles in place of their keys, next to the
// sqlite3 shell writing the same rows with the title joined.
void BM_ExportCsv(benchmark::State& state)
{
    LargeBrowser& b = browser(state.range(0));
    b.dialogs.savePath = bench::dataFile(QStringLiteral("export-%1.csv").arg(state.range(0)));
    const bench::ShellAnchor anchor(b.file, { QStringLiteral("-csv"), QStringLiteral("-header") },
        QStringLiteral("SELECT s.ID, t.Title AS cdtitleid, s.\"software name\", s.Path "
                       "FROM Softwares s LEFT JOIN cdTitles t ON t.CDTitleID = s.cdtitleid "
                       "ORDER BY s.rowid"),
        bench::dataFile(QStringLiteral("anchor-%1.csv").arg(state.range(0))));
    bench::AnchoredTimes times;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        b.commands.ExportCSV();
        times.measured(clock.nsecsElapsed());
        state.PauseTiming();
        times.anchored(anchor.run());
        state.ResumeTiming();
    }
    times.report(state, "sqlite3_csv");
}
BENCHMARK(BM_ExportCsv)
    ->Arg(bench::LargeLibraryRows)
    ->Arg(bench::HugeLibraryRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Sort on the name column by command, the grid re-reading the rows included,
// next to the sqlite3 shell listing the rows in the same order.
void BM_SortThroughGrid(benchmark::State& state)
{
    LargeBrowser& b = browser(state.range(0));
    const bench::ShellAnchor anchor(b.file, {},
        QStringLiteral("SELECT * FROM Softwares ORDER BY \"software name\" COLLATE NOCASE"));
    bench::AnchoredTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        b.data.recordset().setSort(QString());
        b.clickCell(0, NameColumn);
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        b.commands.Sort();
        times.measured(clock.nsecsElapsed());
        state.PauseTiming();
        times.anchored(anchor.run());
        state.ResumeTiming();
    }
    times.report(state, "sqlite3_select");
    b.data.recordset().setSort(QString());
}
BENCHMARK(BM_SortThroughGrid)
    ->Arg(bench::LargeLibraryRows)
    ->Arg(bench::HugeLibraryRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// Find Next to the next row containing a short, common-enough value; after the
// last match it starts over from the top (untimed).
void BM_FindNextNearbyMatch(benchmark::State& state)
{
    LargeBrowser& b = browser();
    b.clickCell(0, NameColumn);
    b.dialogs.typed = QStringLiteral("abc");
    b.commands.Find();
    for (auto _ : state) {
        if (b.data.recordset().EOF()) {
            state.PauseTiming();
            b.data.recordset().MoveFirst();
            state.ResumeTiming();
        }
        b.commands.FindNext();
    }
}
BENCHMARK(BM_FindNextNearbyMatch)->Unit(benchmark::kMillisecond);

// The worst case: no further match, so every row after the first is tested
// before " Find is complete". Names are 4 to 12 letters: a missing text of 12
// characters rules most rows out by their length alone, one of the names' usual
// 8 letters has to be looked for in most of them.
void BM_FindNextThroughWholeLibrary(benchmark::State& state, const QString& missingText)
{
    LargeBrowser& b = browser();
    b.clickCell(0, NameColumn);
    b.dialogs.typed = missingText;
    b.commands.Find();
    const long messagesBefore = b.dialogs.messages;
    for (auto _ : state) {
        state.PauseTiming();
        b.data.recordset().MoveFirst();
        state.ResumeTiming();
        b.commands.FindNext();
    }
    state.counters["complete_messages"] = double(b.dialogs.messages - messagesBefore);
}
BENCHMARK_CAPTURE(BM_FindNextThroughWholeLibrary, LongerThanNames, QStringLiteral("no such name"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindNextThroughWholeLibrary, UsualNameLength, QStringLiteral("qxjzvkwq"))
    ->Unit(benchmark::kMillisecond);

// Filter on a column value, including the grid re-reading the remaining rows.
void BM_Filter(benchmark::State& state, const QString& column)
{
    LargeBrowser& b = browser();
    b.dialogs.typed = b.valueAt(12345, column);
    for (auto _ : state) {
        state.PauseTiming();
        b.commands.ClearFilter();
        b.clickCell(0, column);
        state.ResumeTiming();
        b.commands.Filter();
    }
    state.counters["rows"] = double(b.data.recordset().RecordCount());
    b.commands.ClearFilter();
}
BENCHMARK_CAPTURE(BM_Filter, SoftwareName, NameColumn)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Filter, Path, PathColumn)->Unit(benchmark::kMillisecond);

// Clear Filter brings the whole library back into view.
void BM_ClearFilter(benchmark::State& state)
{
    LargeBrowser& b = browser();
    b.dialogs.typed = b.valueAt(12345, PathColumn);
    for (auto _ : state) {
        state.PauseTiming();
        b.clickCell(0, PathColumn);
        b.commands.Filter();
        state.ResumeTiming();
        b.commands.ClearFilter();
    }
    state.counters["rows"] = double(b.data.recordset().RecordCount());
}
BENCHMARK(BM_ClearFilter)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, [] { largeBrowser.reset(); });
}
