#pragma once

// The system menu of a native dialog window: the platform's own (Move, Close, ...) with the items the
// program appended to the dialog's SystemMenu after it, separators included. Choosing one of them sends
// the dialog OnSysCommand(id, 0) (DialogWindow.cpp). A right click beside the controls opens the same menu,
// as on the editor's other platforms.

#include "platform/windows/WindowsApi.h"

namespace platform::ui {
class SystemMenu;
}

namespace platform::ui::win32 {

// Puts the window's system menu back to the platform's own and appends the items of `added` (may be null).
void FillSystemMenu(HWND window, const ui::SystemMenu* added);

// Opens the window's system menu at `screenPoint` (a WM_CONTEXTMENU position; -1, -1 for the keyboard's
// menu key, which opens it at the client area's top left corner) and sends the window the WM_SYSCOMMAND of
// the item chosen, as the caption's own menu does.
void ShowSystemMenuAt(HWND window, LPARAM screenPoint);

}  // namespace platform::ui::win32
