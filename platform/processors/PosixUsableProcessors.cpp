/*
 * Counts the processors in the kernel's affinity mask, falling back to 1.
 */
#include "platform/processors/UsableProcessors.h"

#include <sched.h>

namespace platform::processors {

std::size_t UsableProcessors() {
    cpu_set_t set;
    // Pid 0 means the calling thread, not the whole process.
    if (::sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    const int count = CPU_COUNT(&set);
    return count > 0 ? static_cast<std::size_t>(count) : 1;
}

}  // namespace platform::processors
