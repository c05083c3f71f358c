/*
 * Runs the registered benchmarks inside a QApplication, then calls the finish callback while the
 * application exists, then shuts the benchmark library down.
 */
#include "WidgetBenchmarks.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace bench {

int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& finish)
{
    // The variable is set before the application is made, and only when it is unset or empty.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    // finish runs before `app` is destroyed, so the shared widgets are freed while the application
    // still exists.
    if (finish)
        finish();
    benchmark::Shutdown();
    return 0;
}

} // namespace bench
