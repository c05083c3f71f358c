// The main() of a benchmark program that runs widgets: an application object on
// the offscreen platform (unless QT_QPA_PLATFORM names another), then the
// registered benchmarks with their command-line options.
#pragma once

#include <functional>

namespace bench {

// finish runs after the benchmarks, while the application still exists, to free
// the widgets they shared. Returns the program's exit code.
int runWidgetBenchmarks(int argc, char** argv, const std::function<void()>& finish = {});

} // namespace bench
