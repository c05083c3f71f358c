// The record navigator on one million rows: binding an open recordset (find lists,
// bound controls, bar), one move with its notifications and bound-control refresh,
// and a find whose match is the last row.
#include "LargeLibrary.h"
#include "WidgetBenchmarks.h"

#include "host/BindingCollection.h"
#include "record_navigator/ZorvantDataObject.h"
#include "recordset/Connection.h"
#include "recordset/Recordset.h"
#include "typed_text/ZorText.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// A host form: the navigator with three bound controls inside it, over the library.
struct BoundForm
{
    BoundForm()
    {
        connection.Open(QStringLiteral("Data Source=") + bench::largeLibraryFile());
        recordset.Open(QStringLiteral("Select * from Softwares"), &connection, rec::OpenStatic,
            rec::LockBatchOptimistic);
        auto* text = new ZorText;
        auto* path = new QLineEdit;
        auto* title = new QLineEdit;
        for (QWidget* control : { static_cast<QWidget*>(text), static_cast<QWidget*>(path),
                 static_cast<QWidget*>(title) })
            navigator.addContainedControl(control);
        navigator.Bindings()->Add(text, QStringLiteral("Text"), QStringLiteral("software name"));
        navigator.Bindings()->Add(path, QStringLiteral("text"), QStringLiteral("Path"));
        navigator.Bindings()->Add(title, QStringLiteral("text"), QStringLiteral("cdtitleid"));
    }
    rec::Connection connection;
    rec::Recordset recordset;
    ZorvantDataObject navigator;
};

// Made and released while the application object lives.
std::unique_ptr<BoundForm> sharedForm;

BoundForm& form()
{
    if (!sharedForm)
        sharedForm = std::make_unique<BoundForm>();
    return *sharedForm;
}

// Binding the recordset the host hands over: fills the find lists, points the bound
// controls at it and enables the bar.
void BM_Bind(benchmark::State& state)
{
    BoundForm& bound = form();
    for (auto _ : state) {
        bound.navigator.setRecordset(nullptr);
        bound.navigator.setRecordset(&bound.recordset);
    }
}
BENCHMARK(BM_Bind)->Unit(benchmark::kMillisecond);

// One move: the navigator's checks, the record layer's notifications (status line,
// position box, move buttons) and every bound control shown afresh.
void BM_Move(benchmark::State& state)
{
    BoundForm& bound = form();
    bound.navigator.setRecordset(&bound.recordset);
    bound.navigator.MoveFirst();
    bool forward = true;
    for (auto _ : state) {
        if (forward)
            bound.navigator.MoveNext();
        else
            bound.navigator.MovePrevious();
        forward = !forward;
    }
}
BENCHMARK(BM_Move)->Unit(benchmark::kMicrosecond);

// A find from the first row that matches only the last one: every row is examined.
void BM_FindLastRow(benchmark::State& state)
{
    BoundForm& bound = form();
    bound.navigator.setRecordset(&bound.recordset);
    const long last = bound.recordset.RecordCount() - 1;
    const QString id = bound.recordset.valueAt(last, 0).toString();
    for (auto _ : state) {
        bound.navigator.MoveFirst();
        bound.navigator.Find(QStringLiteral("ID"), QStringLiteral("="), id);
        benchmark::DoNotOptimize(bound.recordset.AbsolutePosition());
    }
    state.counters["found_at"] = double(bound.recordset.AbsolutePosition());
}
BENCHMARK(BM_FindLastRow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, [] { sharedForm.reset(); });
}
