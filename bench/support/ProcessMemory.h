// How much memory this process holds in RAM now, and the most it held since a
// chosen moment, as the memory figures count them; and the processor time it or
// its children took.
#pragma once

#include <sys/resource.h>

namespace bench {

// Resident bytes (the second field of /proc/self/statm, in pages); 0 when unknown.
long residentBytes();

// Starts the peak over from what the process holds now.
void resetPeakResident();
// The most resident bytes since the last resetPeakResident (VmHWM); 0 when unknown.
long peakResidentBytes();

// User and system time of RUSAGE_SELF (every thread) or RUSAGE_CHILDREN (those
// waited for), in nanoseconds.
long long cpuNanoseconds(int who);

} // namespace bench
