/*
 * Turns a key-down message into its virtual key and the modifiers held with it, which are read
 * from the thread's key state.
 */
#include "platform/ui/win32/KeyboardKeys.h"

#include "platform/ui/Accelerators.h"

namespace platform::ui::win32 {
namespace {

// GetKeyState sets the high bit while a key is down; the low bit is its toggle state, which the
// mask leaves out.
bool IsDown(int virtualKey) {
    // The state when the message was sent, which is what the user meant.
    return (GetKeyState(virtualKey) & 0x8000) != 0;
}

}  // namespace

std::optional<KeyPress> KeyPressOf(const MSG& message) {
    if (message.message != WM_KEYDOWN && message.message != WM_SYSKEYDOWN) {
        return std::nullopt;
    }
    const auto key = static_cast<int32_t>(message.wParam);
    if (key == VK_CONTROL || key == VK_SHIFT || key == VK_MENU) {
        return std::nullopt;
    }
    KeyPress press;
    press.key = key;
    if (IsDown(VK_CONTROL)) {
        press.modifiers |= ui::KeyModifier::Ctrl;
    }
    if (IsDown(VK_SHIFT)) {
        press.modifiers |= ui::KeyModifier::Shift;
    }
    if (IsDown(VK_MENU)) {
        press.modifiers |= ui::KeyModifier::Alt;
    }
    return press;
}

}  // namespace platform::ui::win32
