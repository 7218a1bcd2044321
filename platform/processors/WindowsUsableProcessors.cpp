#include "platform/processors/UsableProcessors.h"

#include "platform/windows/WindowsApi.h"

#include <bit>

namespace platform::processors {

// The process affinity mask covers the processors of its group (at most 64), which is all a process that
// does not ask for more groups runs on.
std::size_t UsableProcessors() {
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &processMask, &systemMask) || processMask == 0) {
        return 1;
    }
    return static_cast<std::size_t>(std::popcount(static_cast<unsigned long long>(processMask)));
}

}  // namespace platform::processors
