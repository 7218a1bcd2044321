/*
 * Narrows the calling thread's affinity mask to its lowest-numbered usable processors and puts the
 * saved mask back at the end.
 */
#include "tests/support/Processors.h"

#include <gtest/gtest.h>

namespace test_support {

PinnedToProcessors::PinnedToProcessors(int count) {
    EXPECT_EQ(::sched_getaffinity(0, sizeof original_, &original_), 0);
    cpu_set_t pinned;
    CPU_ZERO(&pinned);
    // With processors 2, 3 and 5 usable and a `count` of 2, `pinned` holds 2 and 3.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
        if (CPU_ISSET(cpu, &original_)) {
            CPU_SET(cpu, &pinned);
            ++taken;
        }
    }
    EXPECT_EQ(::sched_setaffinity(0, sizeof pinned, &pinned), 0);
}

PinnedToProcessors::~PinnedToProcessors() {
    EXPECT_EQ(::sched_setaffinity(0, sizeof original_, &original_), 0);
}

}  // namespace test_support
