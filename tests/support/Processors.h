#pragma once

// The processors a test runs on: a scope that keeps the calling thread on fewer, as `taskset` does for a
// whole process (how many it may use: platform/system/Processors.h).

#ifdef _WIN32
#include <cstdint>
#else
#include <sched.h>
#endif

namespace test_support {

// Keeps the calling thread on the first `count` processors it may use while the object lives; threads it
// starts meanwhile inherit that. Fewer than `count` where fewer are usable.
class PinnedToProcessors {
  public:
    explicit PinnedToProcessors(int count);
    ~PinnedToProcessors();
    PinnedToProcessors(const PinnedToProcessors&) = delete;
    PinnedToProcessors& operator=(const PinnedToProcessors&) = delete;

  private:
#ifdef _WIN32
    uint64_t original_ = 0;  // the process's affinity mask: Windows counts usable processors per process
#else
    cpu_set_t original_;
#endif
};

}  // namespace test_support
