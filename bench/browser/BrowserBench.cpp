#include "LargeLibrary.h"
#include "browser/LibraryCommands.h"
#include "dialogs/Dialogs.h"
#include "recordset/DataControl.h"
#include "widgets/FlexGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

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
    QString saveFile(QWidget*, const dlg::SaveFileBox&) override { return {}; }

    QString typed;
    long messages = 0;
};

// The library control, its grid and the commands, as the main window holds them,
// with boxes answered by script.
struct LargeBrowser
{
    LargeBrowser()
    {
        dlg::Dialogs::install(&dialogs);
        data.setConnectionString(QStringLiteral("Data Source=") + bench::largeLibraryFile());
        data.setRecordSource(QStringLiteral("Select * from Softwares"));
        data.Refresh();
        grid.setRecordset(&data.recordset());
        grid.resize(640, 340);
    }

    void clickCell(int dataRow, const QString& column)
    {
        grid.setCurrentIndex(grid.model()->index(dataRow, data.recordset().fieldIndex(column)));
    }

    QString valueAt(long row, const QString& column)
    {
        return data.recordset().valueAt(row, data.recordset().fieldIndex(column)).toString();
    }

    ReadyAnswers dialogs;
    rec::DataControl data;
    wdg::FlexGrid grid;
    LibraryCommands commands { &grid, grid, data, [] {} };
};

// Made in main, after the application object and before the benchmarks run.
LargeBrowser* largeBrowser = nullptr;

LargeBrowser& browser()
{
    return *largeBrowser;
}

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
// before " Find is complete".
void BM_FindNextThroughWholeLibrary(benchmark::State& state)
{
    LargeBrowser& b = browser();
    b.clickCell(0, NameColumn);
    b.dialogs.typed = QStringLiteral("no such name");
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
BENCHMARK(BM_FindNextThroughWholeLibrary)->Unit(benchmark::kMillisecond);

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    LargeBrowser instance;
    largeBrowser = &instance;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
