/*
 * Tests each output stream for a usable handle, borrows the parent's console only when at least
 * one has none, and reopens just those streams on it.
 */
#include "platform/ui/win32/StandardStreams.h"

#include <cstdio>

#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {
namespace {

bool HasPlace(DWORD stream) {
    HANDLE handle = GetStdHandle(stream);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

}  // namespace

void ConnectStandardStreams() {
    const bool output = HasPlace(STD_OUTPUT_HANDLE);
    const bool error = HasPlace(STD_ERROR_HANDLE);
    // When both streams have a place, the short circuit skips AttachConsole altogether.
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    if (!output) {
        (void)std::freopen("CONOUT$", "w", stdout);  // without a console nothing is lost: no one reads it
    }
    if (!error) {
        (void)std::freopen("CONOUT$", "w", stderr);
    }
}

}  // namespace platform::ui::win32
