#pragma once

// How many processors this process may run on: its affinity (which taskset, a container's limits or a
// job object's mask set), not the machine's count. At least 1.

#include <cstddef>

namespace platform::processors {

std::size_t UsableProcessors();

}  // namespace platform::processors
