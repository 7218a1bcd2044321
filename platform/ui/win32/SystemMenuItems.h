#pragma once

// The system menu of a native dialog window: the platform's own (Move, Close, ...) with the items the
// program appended to the dialog's SystemMenu after it, separators included. Choosing one of them sends
// the dialog OnSysCommand(id, 0) (DialogWindow.cpp).

#include "platform/windows/WindowsApi.h"

namespace platform::ui {
class SystemMenu;
}

namespace platform::ui::win32 {

// Puts the window's system menu back to the platform's own and appends the items of `added` (may be null).
void FillSystemMenu(HWND window, const ui::SystemMenu* added);

}  // namespace platform::ui::win32
