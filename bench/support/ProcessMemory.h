// How much memory this process holds in RAM now, as the memory figures count it.
#pragma once

namespace bench {

// Resident bytes (the second field of /proc/self/statm, in pages); 0 when unknown.
long residentBytes();

} // namespace bench
