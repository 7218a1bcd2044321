// The native backend's tests: one process, the current common controls enabled once, as the editor does.

#include <gtest/gtest.h>

#include "platform/ui/win32/Win32Services.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    const platform::ui::win32::Win32Services services;  // enables the common controls
    return RUN_ALL_TESTS();
}
