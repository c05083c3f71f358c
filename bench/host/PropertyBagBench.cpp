// Loading a property bag of many entries from its file, as a host restores a
// form's settings: the whole load (file, text, values, keys) against the anchor
// of parsing the same text alone. Target: 200,000 entries (a compact file of
// about 10 MB) load in at most 1 s.
#include "BenchData.h"
#include "WidgetBenchmarks.h"
#include "host/PropertyBag.h"
#include "host/PropertyBagFormat.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <benchmark/benchmark.h>
#include <ctime>
#include <functional>

namespace {

// A compact bag file of that many entries of the plain kinds, made on first use.
QString bagFile(long entries)
{
    const QString path = bench::dataFile(QStringLiteral("bag-%1.json").arg(entries));
    if (QFile::exists(path))
        return path;
    QDir().mkpath(bench::dataFolder());
    host::PropertyBag bag;
    const QDateTime start(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (long entry = 0; entry < entries; ++entry) {
        const QString key = QStringLiteral("p%1").arg(entry);
        switch (entry % 5) {
        case 0:
            bag.setValue(key, host::PropertyValue(QStringLiteral("Caption %1").arg(entry)));
            break;
        case 1:
            bag.setValue(key, host::PropertyValue(int(entry)));
            break;
        case 2:
            bag.setValue(key, host::PropertyValue(entry % 2 == 0));
            break;
        case 3:
            bag.setValue(key, host::PropertyValue::date(start.addSecs(entry)));
            break;
        default:
            bag.setValue(key, host::PropertyValue(entry / 7.0));
            break;
        }
    }
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(QJsonDocument(host::PropertyBagFormat::toJson(bag)).toJson(QJsonDocument::Compact));
    return path;
}

// Wall and processor seconds of some work: on a busy machine the two part.
struct Spent
{
    double wall = 0;
    double processor = 0;
};

Spent spentOn(const std::function<void()>& work)
{
    QElapsedTimer timer;
    const std::clock_t processorStart = std::clock();
    timer.start();
    work();
    return { double(timer.nsecsElapsed()) / 1e9,
        double(std::clock() - processorStart) / CLOCKS_PER_SEC };
}

// The first load of the file, as a host restoring a form makes it.
void BM_LoadPropertyBag(benchmark::State& state)
{
    const QString path = bagFile(state.range(0));
    for (auto _ : state) {
        host::PropertyBag bag;
        const Spent load = spentOn([&] { host::PropertyBagFormat::load(path, bag); });
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const Spent parse = spentOn(
            [&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(file.readAll()).isObject()); });
        state.SetIterationTime(load.wall);
        state.counters["entries"] = bag.count();
        state.counters["file_MB"] = double(file.size()) / 1e6;
        state.counters["processor_s"] = load.processor;
        state.counters["x_parse"] = load.processor / parse.processor;
    }
}
BENCHMARK(BM_LoadPropertyBag)
    ->Arg(40000)
    ->Arg(200000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

// Values of the picture kind need the application object, as a host's do.
int main(int argc, char** argv)
{
    return bench::runWidgetBenchmarks(argc, argv);
}
