// A gradient button of 30000 × 30000 pixels, the largest size a form stores for it,
// on a form of ordinary size: placing it and painting the form, once, as a user waits
// for it when the form opens, and the memory the process holds more afterwards. The
// anchor is the same done in the same run with a button of ordinary size (120 × 40).
#include "ProcessMemory.h"
#include "WidgetBenchmarks.h"

#include "gradient_button/GradientBands.h"
#include "gradient_button/ZorColorfulControl.h"

#include <QElapsedTimer>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>

namespace {

struct Placing
{
    double milliseconds;
    double addedMegabytes;
};

Placing placeAndPaint(QSize buttonSize)
{
    QWidget form;
    form.resize(400, 300);
    const long before = bench::residentBytes();
    QElapsedTimer clock;
    clock.start();
    auto* button = new ZorColorfulControl(&form);
    button->setGeometry(QRect(QPoint(0, 0), buttonSize));
    form.show();
    const QImage painted = form.grab().toImage(); // every widget of the form painted once
    const double milliseconds = double(clock.nsecsElapsed()) / 1e6;
    // A tall button's top rows are its first band, in the start colour: a paint that
    // drew nothing cannot pass for a fast one.
    const bool tall = buttonSize.height() >= 3 * GradientBands::Count;
    if (tall && painted.pixelColor(2, 2) != host::ColorValue::toQColor(button->StartColor()))
        qFatal("the button was not painted");
    return { milliseconds, double(bench::residentBytes() - before) / (1024.0 * 1024.0) };
}

void BM_HugeButtonFirstPaint(benchmark::State& state)
{
    placeAndPaint(QSize(120, 40)); // the toolkit's own first use: fonts, styles, surfaces
    for (auto _ : state) {
        const Placing huge = placeAndPaint(QSize(30000, 30000));
        const Placing normal = placeAndPaint(QSize(120, 40));
        state.SetIterationTime(huge.milliseconds / 1e3);
        state.counters["added_MB"] = huge.addedMegabytes;
        state.counters["normal_ms"] = normal.milliseconds;
        state.counters["ratio_to_normal"] = huge.milliseconds / normal.milliseconds;
    }
}
BENCHMARK(BM_HugeButtonFirstPaint)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv);
}
