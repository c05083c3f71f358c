// Loading a property bag of many entries from its file, as a host restores a
// form's settings: the whole load (file, text, values, keys) against the anchor
// of parsing the same text alone. Target: 200,000 entries (a file of about
// 10 MB) load in at most 1 s.
#include "BenchData.h"
#include "host/PropertyBag.h"
#include "host/PropertyBagFormat.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <benchmark/benchmark.h>
#include <functional>

namespace {

// A bag file of that many entries of the plain kinds, made on first use.
QString bagFile(long entries)
{
    const QString path = bench::dataFile(QStringLiteral("bag-%1.json").arg(entries));
    if (QFile::exists(path))
        return path;
    host::PropertyBag bag;
    const QDateTime start(QDate(2001, 2, 3), QTime(4, 5, 6));
    for (long entry = 0; entry < entries; ++entry) {
        const QString key = QStringLiteral("Property%1").arg(entry, 7, 10, QLatin1Char('0'));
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
    host::PropertyBagFormat::save(bag, path);
    return path;
}

double secondsOf(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e9;
}

void BM_LoadPropertyBag(benchmark::State& state)
{
    const QString path = bagFile(state.range(0));
    for (auto _ : state) {
        host::PropertyBag bag;
        const double load = secondsOf([&] { host::PropertyBagFormat::load(path, bag); });
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        const double parse = secondsOf(
            [&] { benchmark::DoNotOptimize(QJsonDocument::fromJson(file.readAll()).isObject()); });
        state.SetIterationTime(load);
        state.counters["entries"] = bag.count();
        state.counters["file_MB"] = double(file.size()) / 1e6;
        state.counters["x_parse"] = load / parse;
    }
}
BENCHMARK(BM_LoadPropertyBag)
    ->Arg(40000)
    ->Arg(200000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
