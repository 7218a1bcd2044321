// PinnedToProcessors on Windows: the process's affinity mask, which the usable processor count and every
// thread the process starts follow.

#include "platform/windows/WindowsApi.h"
#include "tests/support/Processors.h"

#include <gtest/gtest.h>

namespace test_support {

PinnedToProcessors::PinnedToProcessors(int count) {
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    EXPECT_TRUE(::GetProcessAffinityMask(::GetCurrentProcess(), &process, &system));
    original_ = process;
    DWORD_PTR pinned = 0;
    for (int cpu = 0, taken = 0; cpu < 64 && taken < count; ++cpu) {
        const DWORD_PTR bit = DWORD_PTR{1} << cpu;
        if ((process & bit) != 0) {
            pinned |= bit;
            ++taken;
        }
    }
    EXPECT_TRUE(::SetProcessAffinityMask(::GetCurrentProcess(), pinned));
}

PinnedToProcessors::~PinnedToProcessors() {
    EXPECT_TRUE(::SetProcessAffinityMask(::GetCurrentProcess(), static_cast<DWORD_PTR>(original_)));
}

}  // namespace test_support
