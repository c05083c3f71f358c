// Wall and CPU times of one step a user waits for, over several rounds, summed up
// by the median round: what a user usually waits, not the luckiest run. CPU time
// counts every thread of this process and the child processes it waited for, so
// an anchor run as a command is timed the same way as the program's own work.
#pragma once

#include <vector>

namespace bench {

struct RunTime
{
    double wall = 0; // seconds
    double cpu = 0; // seconds
};

// Started when made; elapsed() is the time since.
class RunClock
{
public:
    RunClock();
    RunTime elapsed() const;

private:
    RunTime start_;
};

// value as a multiple of its anchor; 0 when there is no anchor.
inline double ratio(double value, double anchor)
{
    return anchor > 0 ? value / anchor : 0.0;
}

class RunTimes
{
public:
    void add(const RunTime& time) { times_.push_back(time); }
    bool empty() const { return times_.empty(); }
    // The median wall time and the median CPU time, each over every round.
    RunTime median() const;

private:
    std::vector<RunTime> times_;
};

} // namespace bench
