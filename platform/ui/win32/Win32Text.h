#pragma once

// Texts between the dialog library and the native controls. The library's texts are 8-bit: the values of
// text fields and lists come from mission and catalogue files and go back into them byte for byte, and the
// file services take paths in the same bytes. The native controls are used through their ANSI calls, which
// take and give those bytes in the system's ANSI code page, so a text comes back as it went in. Only the
// in-memory dialog template holds UTF-16; its captions are converted from the same code page.

#include <string>
#include <string_view>

#include "platform/windows/WindowsApi.h"

namespace platform::ui::win32 {

// The window text of `window` (a caption, a control's text), as bytes.
std::string WindowTextOf(HWND window);

// `text` in UTF-16 as the ANSI calls would read it: the system's ANSI code page.
std::wstring WideText(std::string_view text);

}  // namespace platform::ui::win32
