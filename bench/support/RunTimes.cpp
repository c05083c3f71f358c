/*
 * A RunClock samples monotonic wall time and the CPU time of this process plus its waited-for
 * children, once when made and again in elapsed(). RunTimes gathers such rounds and takes the wall
 * and CPU medians separately, so the two may come from different rounds.
 */
#include "RunTimes.h"

#include <algorithm>
#include <sys/resource.h>
#include <time.h>

namespace bench {

namespace {

double seconds(const timeval& time)
{
    return double(time.tv_sec) + double(time.tv_usec) / 1e6;
}

RunTime now()
{
    timespec wall {};
    // CLOCK_MONOTONIC is not moved when the system clock is set, so differences stay meaningful.
    clock_gettime(CLOCK_MONOTONIC, &wall);
    rusage self {};
    rusage children {};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return { double(wall.tv_sec) + double(wall.tv_nsec) / 1e9,
        seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime)
            + seconds(children.ru_stime) };
}

double medianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    // An odd count takes the middle value, as {1,3,5} gives 3. An even count averages the two
    // middle values, as {1,3,5,7} gives 4.
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

RunClock::RunClock()
    : start_(now())
{ }

RunTime RunClock::elapsed() const
{
    const RunTime end = now();
    return { end.wall - start_.wall, end.cpu - start_.cpu };
}

RunTime RunTimes::median() const
{
    // With no rounds, both times are zero, and medianOf is never called on an empty vector.
    if (times_.empty())
        return {};
    std::vector<double> walls;
    std::vector<double> cpus;
    for (const RunTime& time : times_) {
        walls.push_back(time.wall);
        cpus.push_back(time.cpu);
    }
    return { medianOf(walls), medianOf(cpus) };
}

} // namespace bench
