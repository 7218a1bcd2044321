#include "platform/system/Processors.h"

#include "platform/windows/WindowsApi.h"

#include <bit>

namespace platform::system {

// The process affinity mask covers the processors of its group (at most 64), which is all a process that
// asks for no other group runs on; a job object or `start /affinity` narrows it.
int UsableProcessorCount() {
    DWORD_PTR processMask = 0;
    DWORD_PTR systemMask = 0;
    if (!::GetProcessAffinityMask(::GetCurrentProcess(), &processMask, &systemMask) || processMask == 0) {
        return 1;
    }
    return std::popcount(static_cast<unsigned long long>(processMask));
}

}  // namespace platform::system
