#pragma once

// Keyboard accelerators: key combinations that send a command to the dialog as if a button with the
// command's id had been clicked (the command table routes it as (id, Clicked)). A dialog holds its table;
// a backend hands every such key to Dialog::PressAccelerator.

#include <cstdint>
#include <vector>

namespace platform::ui {

// Modifier flags of a key combination; combine with |.
namespace KeyModifier {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Ctrl = 1u << 0;
inline constexpr uint32_t Shift = 1u << 1;
inline constexpr uint32_t Alt = 1u << 2;
}  // namespace KeyModifier

// Key codes: the letters and digits are their upper-case ASCII codes ('A' to 'Z', '0' to '9'); the
// function keys have codes of their own.
namespace Key {
inline constexpr int32_t F1 = 0x70;  // F1 to F12 follow on: F1 + n - 1 is Fn
inline constexpr int32_t F7 = F1 + 6;
inline constexpr int32_t F12 = F1 + 11;
}  // namespace Key

struct Accelerator {
    uint32_t modifiers = KeyModifier::None;
    int32_t key = 0;
    int32_t command = 0;
    // A text field that has the focus keeps this key for itself (its own undo and redo): the command is not
    // sent then.
    bool textFieldKeepsKey = false;
};

using AcceleratorTable = std::vector<Accelerator>;

}  // namespace platform::ui
