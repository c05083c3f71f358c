/*
 * The data folder is the environment variable when it is non-empty, else the compile-time
 * ZORVANT_BENCH_DATA_DIR. dataFile joins a name onto it with a slash.
 */
#include "BenchData.h"

namespace bench {

QString dataFolder()
{
    const QString chosen = qEnvironmentVariable("ZORVANT_BENCH_DATA_DIR");
    return chosen.isEmpty() ? QStringLiteral(ZORVANT_BENCH_DATA_DIR) : chosen;
}

QString dataFile(const QString& name)
{
    return dataFolder() + QLatin1Char('/') + name;
}

} // namespace bench
