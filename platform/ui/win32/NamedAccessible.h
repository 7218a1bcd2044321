#pragma once

// The accessible object a control hands a screen reader when the program has named it: the system's
// standard object of the control's client area, to which every question is passed on (role, state, value,
// position, children, default action), except the name and the description of the control itself, which
// it answers with the program's words. An empty word leaves that question to the standard object too.

#include <memory>
#include <string>

#include "platform/windows/WindowsApi.h"

#include <oleacc.h>

namespace platform::ui::win32 {

// The words a control's window answers; shared by the window and every object it handed out, so that a
// reader holding an object hears a rename too.
struct AccessibleWords {
    std::wstring name;
    std::wstring description;
};

// A new object for the client area of `window` (one reference, the caller's), or nullptr when the system
// makes no standard object for it.
IAccessible* MakeNamedAccessible(HWND window, std::shared_ptr<const AccessibleWords> words);

}  // namespace platform::ui::win32
