#pragma once

// The keys of the native message loop as the dialog library names them: the virtual key of a key press and
// the modifiers held when it was sent. The library's key codes are the virtual keys themselves (the letters
// and digits their upper-case ASCII codes, F1 0x70).

#include <cstdint>
#include <optional>

#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

struct KeyPress {
    uint32_t modifiers = 0;  // KeyModifier flags
    int32_t key = 0;
};

// The key press a WM_KEYDOWN or WM_SYSKEYDOWN message stands for; nullopt for any other message and for a
// press of a modifier key alone.
std::optional<KeyPress> KeyPressOf(const MSG& message);

}  // namespace platform::ui::win32
