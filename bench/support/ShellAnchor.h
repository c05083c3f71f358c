// The sqlite3 shell doing the same work as a benchmark on the same file, timed in
// the same run, so each figure is printed next to its anchor as a ratio.
#pragma once

#include <QString>
#include <QStringList>

namespace benchmark {
class State;
}

namespace bench {

class ShellAnchor
{
public:
    // sqlite3 [options] file sql, its output written to output (discarded when empty).
    ShellAnchor(const QString& file, const QStringList& options, const QString& sql,
        const QString& output = {});

    // Runs the shell once; nanoseconds from start to exit. Throws when it fails.
    qint64 run() const;

private:
    QStringList arguments_;
    QString output_;
};

// Wall times of the measured work and of its anchor over a benchmark's iterations.
class AnchoredTimes
{
public:
    void measured(qint64 nanoseconds) { measured_ += nanoseconds; }
    void anchored(qint64 nanoseconds) { anchored_ += nanoseconds; }
    // Counters: the work's milliseconds, the anchor's (named anchorName) and their ratio.
    void report(benchmark::State& state, const char* anchorName) const;

private:
    qint64 measured_ = 0;
    qint64 anchored_ = 0;
};

} // namespace bench
