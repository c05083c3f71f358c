// The search control over a one-million-row library: the filter one keystroke in
// the value box applies (the results grid re-read and repainted included), a
// group filter of four criteria rows, and group finds.
#include "LargeLibrary.h"
#include "ShellAnchor.h"
#include "WidgetBenchmarks.h"
#include "recordset/Recordset.h"
#include "search_control/SearchControl.h"
#include "widgets/FlexGrid.h"
#include "widgets/TextGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QString NameColumn = QStringLiteral("software name");

struct LargeSearch
{
    LargeSearch()
    {
        control.setConnectionString(QStringLiteral("Data Source=") + bench::largeLibraryFile());
        control.setSQLString(QStringLiteral("Select * from Softwares"));
        control.OpenRecordset();
        control.show();
    }

    template <typename W> W* widget(const char* name)
    {
        return control.findChild<W*>(QLatin1String(name));
    }
    rec::Recordset& records() { return *control.Recordset(); }

    // The individual search on a field with an operator, its value box entered.
    void chooseField(const QString& field, const QString& op)
    {
        auto* fields = widget<QListWidget>("cmbField");
        fields->setCurrentItem(fields->findItems(field, Qt::MatchExactly).value(0));
        widget<QComboBox>("cmbOperator")->setCurrentText(op);
        QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(widget<QLineEdit>("txtValue"), &entered);
    }

    void setCriteria(const QList<QStringList>& rows)
    {
        auto* grid = widget<wdg::TextGrid>("grdSearch");
        grid->setRows(int(rows.size()) + 1);
        for (int row = 0; row < rows.size(); ++row)
            for (int column = 0; column < rows[row].size(); ++column)
                grid->setTextMatrix(row + 1, column + 1, rows[row][column]);
    }

    void repaintResults() { widget<wdg::FlexGrid>("grdRecords")->viewport()->repaint(); }

    SearchControl control;
};

std::unique_ptr<LargeSearch> sharedSearch; // made on first use, freed before the application

LargeSearch& largeSearch()
{
    if (!sharedSearch)
        sharedSearch = std::make_unique<LargeSearch>();
    return *sharedSearch;
}

// One key typed at the end of a two-letter value: the filter is rebuilt, applied
// to the million rows, and the grid re-reads and repaints what remains.
void BM_KeystrokeFilter(benchmark::State& state)
{
    LargeSearch& s = largeSearch();
    s.chooseField(NameColumn, QStringLiteral("Like"));
    auto* value = s.widget<QLineEdit>("txtValue");
    for (auto _ : state) {
        state.PauseTiming();
        s.records().setFilter(QString());
        value->blockSignals(true);
        value->setText(QStringLiteral("ab"));
        value->blockSignals(false);
        state.ResumeTiming();
        QTest::keyClick(value, Qt::Key_C);
        s.repaintResults();
    }
    state.counters["rows"] = double(s.records().RecordCount());
    s.records().setFilter(QString());
}
BENCHMARK(BM_KeystrokeFilter)->Unit(benchmark::kMillisecond);

// Four criteria rows joined by OR and AND, applied with the Filter button, next
// to the sqlite3 shell listing the rows of the expression the rows make.
void BM_GroupFilterFourRows(benchmark::State& state)
{
    LargeSearch& s = largeSearch();
    s.setCriteria({ { NameColumn, "LIKE", "ab*", "OR" }, { NameColumn, "LIKE", "*zz*", "AND" },
        { "cdtitleid", ">", "250", "OR" }, { "Path", "LIKE", "*tmp*", "" } });
    const bench::ShellAnchor anchor(bench::largeLibraryFile(), {},
        QStringLiteral("SELECT ID FROM Softwares WHERE "
                       "(\"software name\" LIKE 'ab%' AND cdtitleid > 250) "
                       "OR (\"software name\" LIKE '%zz%' AND cdtitleid > 250) "
                       "OR (Path LIKE '%tmp%' AND cdtitleid > 250)"));
    auto* filter = s.widget<QPushButton>("btnGroupFilter");
    bench::AnchoredTimes times;
    for (auto _ : state) {
        state.PauseTiming();
        s.records().setFilter(QString());
        state.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        filter->click();
        s.repaintResults();
        times.measured(clock.nsecsElapsed());
        state.PauseTiming();
        times.anchored(anchor.run());
        state.ResumeTiming();
    }
    state.counters["rows"] = double(s.records().RecordCount());
    times.report(state, "sqlite3_select");
    s.records().setFilter(QString());
}
BENCHMARK(BM_GroupFilterFourRows)->Unit(benchmark::kMillisecond);

// A group find of two rows whose only match lies halfway down the library,
// and one that matches nothing and so tests every row.
void BM_GroupFind(benchmark::State& state, bool matchHalfway)
{
    LargeSearch& s = largeSearch();
    const QString halfway
        = s.records().valueAt(bench::LargeLibraryRows / 2, s.records().fieldIndex("id")).toString();
    s.setCriteria({ { "id", "=", matchHalfway ? halfway : QStringLiteral("0"), "AND" },
        { "cdtitleid", ">", "0", "" } });
    auto* find = s.widget<QPushButton>("btnGroupFind");
    for (auto _ : state)
        find->click();
    state.counters["found"] = s.records().EOF() ? 0.0 : 1.0;
}
BENCHMARK_CAPTURE(BM_GroupFind, MatchHalfway, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GroupFind, NoMatch, false)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv, [] { sharedSearch.reset(); });
}
