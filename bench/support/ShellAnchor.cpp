/*
 * ShellAnchor runs the sqlite3 command on a file with a query and returns its wall time.
 * AnchoredTimes sums the measured and the anchor nanoseconds over the iterations, then reports
 * average milliseconds and their ratio as benchmark counters.
 */
#include "ShellAnchor.h"

#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace bench {

ShellAnchor::ShellAnchor(
    const QString& file, const QStringList& options, const QString& sql, const QString& output)
    : arguments_(options + QStringList { file, sql })
    , output_(output)
{ }

qint64 ShellAnchor::run() const
{
    QProcess shell;
    // The output goes straight to a file or the null device, so the program never reads a large
    // result into memory.
    shell.setStandardOutputFile(output_.isEmpty() ? QProcess::nullDevice() : output_);
    QElapsedTimer clock;
    clock.start();
    shell.start(QStringLiteral("sqlite3"), arguments_);
    // A crash or a nonzero exit code throws. There is no timeout, so a hung shell blocks the
    // benchmark.
    if (!shell.waitForFinished(-1) || shell.exitStatus() != QProcess::NormalExit
        || shell.exitCode() != 0)
        throw std::runtime_error("sqlite3 did not run; scripts/install-deps.sh installs it");
    return clock.nsecsElapsed();
}

void AnchoredTimes::report(benchmark::State& state, const char* anchorName) const
{
    const double runs = double(state.iterations());
    // Without iterations or an anchor, no counters are set, which avoids dividing by zero. For
    // example, 600 ms measured over 3 runs reports ms 200, and the ratio needs no division by
    // runs.
    if (runs == 0 || anchored_ == 0)
        return;
    state.counters["ms"] = double(measured_) / runs / 1e6;
    state.counters[std::string(anchorName) + "_ms"] = double(anchored_) / runs / 1e6;
    state.counters["ratio"] = double(measured_) / double(anchored_);
}

} // namespace bench
