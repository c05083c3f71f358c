// How much memory this process holds in RAM now, and the most it held since a
// chosen moment, as the memory figures count them.
#pragma once

namespace bench {

// Resident bytes (the second field of /proc/self/statm, in pages); 0 when unknown.
long residentBytes();

// Starts the peak over from what the process holds now.
void resetPeakResident();
// The most resident bytes since the last resetPeakResident (VmHWM); 0 when unknown.
long peakResidentBytes();

} // namespace bench
