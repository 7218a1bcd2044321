#pragma once

// The processors a test runs on: a scope that keeps the calling thread on fewer, as `taskset` does for a
// whole process (how many it may use: platform/system/Processors.h).

#include <sched.h>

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
    cpu_set_t original_;
};

}  // namespace test_support
