#pragma once

// How many processors this process may run on, for the work that is shared among threads or processes
// (mpk verify's workers, the benchmarks' and tests' pinning).

namespace platform::system {

// The processors the calling thread may run on: its affinity where the system has one (taskset and
// container limits narrow it), else the processors of the machine; at least 1.
int UsableProcessorCount();

}  // namespace platform::system
